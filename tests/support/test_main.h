#pragma once
// The test programs' one main (the pindora_test_main library): a QApplication for the whole run
// (real windows, the image plugins, the clipboard), drawing offscreen unless the environment
// names a platform, also when the test list is read at build time; then every test.

namespace pindora::test {

// For a program whose own process must draw offscreen whatever the environment names: the
// end-to-end tests, where the X display belongs to the program under test and the test process
// only decodes pictures. Declared once at namespace scope, it takes effect before main makes the
// application.
struct AlwaysOffscreen {
    AlwaysOffscreen();
};

}  // namespace pindora::test
