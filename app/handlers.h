#pragma once
// The main window's event handlers. All run on the window thread and return at once; feed
// loads run on worker threads of their own.

#include <cstdint>
#include <optional>

#include "feed/avatar_loader.h"
#include "platform/form/form.h"

namespace pindora {

// Gives each control of the main window its handler (before the window is shown).
void bindMainWindowHandlers(ControlRef window);

// Starts one feed load on a worker thread of its own and returns at once.
void startFeedLoad();

void onWindowCreated(ControlRef window);
void onCategoryClicked(ControlRef button);
void onPreviousPage(ControlRef button);
void onNextPage(ControlRef button);
void onThumbnailLeftPress(ControlRef box);
void onThumbnailRightPress(ControlRef box);
// What a thumbnail dragged out hands over: its bytes, named after its thread; nothing while the
// box shows the busy or the failure picture.
std::optional<DraggedPicture> onThumbnailDragged(ControlRef box);
void onCopyPicture(ControlRef item);
void onSavePicture(ControlRef item);
void onNavItem(std::int32_t index);
void onExtraButton(std::int32_t index);
// A load's list page has ended: the notice line says what happened to it.
void onFeedLoadEnded(const LoadOutcome& outcome);

}  // namespace pindora
