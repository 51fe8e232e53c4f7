#pragma once
// MainWindow, the program's only form: its controls, places, sizes and texts.

#include <string_view>

#include "base/types.h"
#include "feed/categories.h"  // kThumbnailCount, the form's thumbnail boxes
#include "platform/form/form.h"

namespace pindora {

// The form for the given forum host (shown by 透明标签4 and at the end of the about text). The
// host's text is measured in the form's font: window thread, with the application running.
FormDescription mainFormDescription(std::string_view host);

}  // namespace pindora
