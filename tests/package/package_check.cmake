# Builds the .deb with cpack, unpacks it with dpkg-deb -x into a scratch root, validates the
# desktop entry and the AppStream metainfo there, checks the dependencies taken from the shared
# libraries, and starts the unpacked program with --version, --help, a bad --forum and --verbose.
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
run("${root}/usr/bin/pindora" --help)
foreach(option --forum --verbose)
  string(FIND "${output}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--help does not name ${option}: '${output}'")
  endif()
endforeach()
execute_process(COMMAND "${root}/usr/bin/pindora" --forum ftp://forum.example RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 2 OR NOT err MATCHES "scheme 'ftp'")
  message(FATAL_ERROR "--forum ftp://... gave ${result}: '${err}'")
endif()

# Drawing offscreen against a port where nothing listens: --verbose says why the load failed.
set(ENV{QT_QPA_PLATFORM} "offscreen")
set(ENV{HOME} "${SCRATCH}/home")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/home/.config")
execute_process(COMMAND "${root}/usr/bin/pindora" --verbose --forum 127.0.0.1:1 TIMEOUT 5 ERROR_VARIABLE err)
if(NOT err MATCHES "pindora.net: GET http://127.0.0.1:1/[^\n]* status=0 bytes=0 ms=[0-9]+ reason=[^\n]*127.0.0.1")
  message(FATAL_ERROR "--verbose printed no line of the failed request: '${err}'")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
