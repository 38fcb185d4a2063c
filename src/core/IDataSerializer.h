#pragma once
// Reads and writes the app's settings records as JSON text files.
//
// Save<T> and Load<T> are templates over a record type that lists its stored fields with
// JsonFields (see platform/os/JsonRecord.h); they turn the record into text and back and hand the
// text to the virtual, text-level operations that a concrete serializer implements.
//
//   Save(data, path)  writes the record as one compact JSON object, replacing any file there.
//                     Returns false (and the serializer has logged why) when the file could not
//                     be written; a failed write never counts as saved.
//   Load<T>(path)     the record stored at `path`, or std::nullopt when there is no file there.
//                     A file that exists but cannot be read as a JSON object is set aside under
//                     a new name beside it (so nothing is lost), a warning is logged, and the
//                     result is std::nullopt, exactly as for a missing file: the caller starts
//                     with a fresh record. Keys the record does not have are ignored; keys the
//                     file lacks give their field the type's empty value.
//   Exists(path)      whether a file is there.
//   Delete(path)      removes the file; a missing file is no error. False only when a file is
//                     there and could not be removed.
#include "platform/os/JsonRecord.h"
#include "platform/os/Log.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tamsel::Serialization {

class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    template <Platform::JsonRecordType T>
    bool Save(const T& data, const std::string& path) {
        return SaveText(Platform::JsonRecord::Write(data), path);
    }

    template <Platform::JsonRecordType T>
    std::optional<T> Load(const std::string& path) {
        std::optional<std::string> text = LoadText(path);
        if (!text) return std::nullopt;
        T record{};
        const Platform::JsonRecord::ReadResult result = Platform::JsonRecord::Read(*text, record);
        if (!result) {
            SetAsideUnreadable(path, result.error);
            return std::nullopt;
        }
        // Values of the wrong type were read as empty values; say which, so a damaged file is
        // visible in the log, but keep the rest of the record.
        for (const std::string& note : result.notes) Platform::Log::Warning(path + ": " + note);
        return record;
    }

    virtual bool Exists(const std::string& path) = 0;
    virtual bool Delete(const std::string& path) = 0;

protected:
    // Replaces the file at `path` with `text`; false (logged) on failure.
    virtual bool SaveText(std::string_view text, const std::string& path) = 0;
    // The whole text of the file, or nullopt when there is none to read (a file that exists but
    // cannot be read is set aside by the implementation before it returns nullopt).
    virtual std::optional<std::string> LoadText(const std::string& path) = 0;
    // Keeps the unreadable file at `path` under a new name beside it and logs a warning.
    virtual void SetAsideUnreadable(const std::string& path, std::string_view why) = 0;
};

}  // namespace Tamsel::Serialization
