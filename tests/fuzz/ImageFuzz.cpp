// Picture decoding: the bytes are a downloaded picture. Decoding gives pixels of the size it
// reports, or an error text; never a crash, a hang or an allocation past the caps.
#include "FuzzSupport.h"

#include "platform/media/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FernFuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    Platform::DecodedImage image;
    std::string error;
    if (Platform::ImageCodec::Decode(bytes, image, &error)) {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
