// fern_alpha_bleed IN.png OUT.png [passes]: the asset pipeline's edge-colour bleeding step.
#include "AlphaBleed.h"

#include "platform/media/Texture2D.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: fern_alpha_bleed IN.png OUT.png [passes]\n");
        return 2;
    }
    // atoi turns text without a leading number into 0. Apply then runs no pass and the picture is
    // just encoded again.
    const int passes = argc == 4 ? std::atoi(argv[3]) : 8;
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Platform::Texture2D::Create(1, 1);
    std::string error;
    // A file that cannot be opened gives no bytes, so it ends here too, with an empty error text.
    if (bytes.empty() || !texture->LoadImage(bytes, &error)) {
        std::fprintf(stderr, "fern_alpha_bleed: %s: cannot read the picture %s\n", argv[1], error.c_str());
        return 1;
    }
    Fernlark::Tools::AlphaBleed::Apply(texture->MutablePixels32(), texture->Width(), texture->Height(), passes);
    const auto png = texture->EncodeToPNG();
    // The temporary file sits beside the target, so the rename stays within one folder and a
    // failed write leaves an existing OUT.png alone.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        // The enclosing block closes the stream, which flushes its buffer, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            std::fprintf(stderr, "fern_alpha_bleed: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "fern_alpha_bleed: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
