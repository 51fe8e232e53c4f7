# Builds the .deb with cpack, unpacks it with dpkg-deb -x into a scratch root, validates the
# desktop entry and the AppStream metainfo there, checks the dependencies taken from the shared
# libraries, and starts the unpacked program with --version.
# Run as: cmake -DBUILD=... -DSCRATCH=... -DVERSION=... -P package_check.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
run(cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${SCRATCH}/out")
file(GLOB packages "${SCRATCH}/out/pindora_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one pindora_*.deb, found: ${packages}")
endif()

set(root "${SCRATCH}/root")
run(dpkg-deb -x "${packages}" "${root}")
foreach(path usr/bin/pindora usr/share/applications/pindora.desktop usr/share/metainfo/net.pindora.Pindora.metainfo.xml
             usr/share/icons/hicolor/256x256/apps/pindora.png usr/share/icons/hicolor/16x16/apps/pindora.png)
  if(NOT EXISTS "${root}/${path}")
    message(FATAL_ERROR "the package lacks ${path}")
  endif()
endforeach()
run(desktop-file-validate "${root}/usr/share/applications/pindora.desktop")
run(appstreamcli validate --no-net "${root}/usr/share/metainfo/net.pindora.Pindora.metainfo.xml")

run(dpkg-deb -f "${packages}" Depends)
foreach(dependency libgdiplus libcurl4 libpcre2-16-0 libqt6widgets6 qt6-qpa-plugins)
  string(FIND "${output}" "${dependency}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Depends lacks ${dependency}: ${output}")
  endif()
endforeach()

# No display: --version must not need one.
set(ENV{DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
run("${root}/usr/bin/pindora" --version)
if(NOT output STREQUAL "pindora ${VERSION}\n")
  message(FATAL_ERROR "unexpected --version output: '${output}'")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
