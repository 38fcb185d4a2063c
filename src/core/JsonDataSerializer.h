#pragma once
// The app's serializer: settings records as compact JSON text files, written atomically through
// Platform::Files (a temporary file in the same folder, flushed, then renamed over the old one),
// so a crash during a save leaves the previous file whole. It holds no state.
//
// A file that exists but is not a JSON object (cut short, overwritten with garbage), or that is
// past the record limits of platform/os/JsonText.h (8 MiB, 64 levels of nesting), is renamed to
// "<name>.corrupt-<UTC time>" in the same folder ("ratedata.txt.corrupt-20250114T093012Z", with
// "-2", "-3"... when that name is taken) and reported with a warning; the caller then proceeds
// as if the file were missing. A file that exists but cannot be read at all is set aside the
// same way, so the fresh record written afterwards never replaces bytes nobody has looked at.
#include "core/IDataSerializer.h"

namespace Tamsel::Serialization {

class JsonDataSerializer final : public IDataSerializer {
public:
    bool Exists(const std::string& path) override;
    bool Delete(const std::string& path) override;

    // The name an unreadable file at `path` is moved to when set aside at `utcSeconds`, before
    // any "-2" suffix for a name already taken.
    static std::string SetAsideName(const std::string& path, long long utcSeconds);

protected:
    bool SaveText(std::string_view text, const std::string& path) override;
    std::optional<std::string> LoadText(const std::string& path) override;
    void SetAsideUnreadable(const std::string& path, std::string_view why) override;
};

}  // namespace Tamsel::Serialization
