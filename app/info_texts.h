#pragma once
// The fixed texts of the main window's information pages and its notice line, as program text
// (code page 936). Texts that name the forum host take it as an argument.

#include <string_view>

#include "base/types.h"

namespace pindora {

Text aboutText(std::string_view host);  // 编辑框1
// 标签1; 透明标签4 with the host lies in the blank of `hostGapBlanks` blanks between its parentheses.
Text contactText(int hostGapBlanks);
Text feedbackText();                     // 标签2
Text usageText();                        // 标签3; 透明标签1 lies over its parentheses
Text noticeText(std::string_view host);  // the skin's notice line

// The notice line after a load whose list page brought no avatars.
Text forumUnreachableNotice(std::string_view host);            // no answer from the forum
Text forumErrorNotice(std::string_view host, int httpStatus);  // an error status
Text noMoreAvatarsNotice();                                    // a page without avatars

}  // namespace pindora
