/*
 * Starts and ends the drawing library's session through the platform session functions.
 */
#include "gfx/gx_session.h"

#include "platform/gdiplus/session.h"

namespace pindora {

GxStatus GxStartup() { return gdiplus::startSession(); }

void GxShutdown() { gdiplus::endSession(); }

}  // namespace pindora
