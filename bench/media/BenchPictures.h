#pragma once
// Pictures like the ones the app saves: a page of line art coloured with solid, pencil and
// glitter fills, and its 280 x 280 thumbnail (bilinear, as the page saver makes it).
#include "platform/media/Texture2D.h"

namespace Bench {

Platform::Texture2D MakeColouredPage(int size = 1024);
Platform::Texture2D MakeThumbnail(const Platform::Texture2D& page, int size = 280);

}  // namespace Bench
