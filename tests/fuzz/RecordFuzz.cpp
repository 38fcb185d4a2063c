// Stored records: the bytes are a settings record file. Reading must either refuse the text or
// give a record that writes back to text which reads back to the same record (written twice,
// the text is the same).
#include "FuzzSupport.h"

#include "platform/os/JsonRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind : int { None = 0, Some = 1 };

// Nested type used both as a single member and as a list element, so the round trip also goes
// through records inside records.
struct Inner {
    std::string id;
    float amount = 0.0f;
    std::vector<int> counts;
    static void JsonFields(Platform::JsonFieldList<Inner>& f) {
        f.Add("id", &Inner::id).Add("amount", &Inner::amount).Add("counts", &Inner::counts);
    }
};

// Mixes field types on purpose: wide and narrow integers, an enum, both float widths, text,
// vectors and nested records. A new member is exercised only once it is also added in JsonFields.
struct Record {
    bool flag = false;
    int counter = 0;
    std::int64_t stamp = 0;
    std::uint8_t small = 0;
    Kind kind = Kind::None;
    float volume = 0.0f;
    double seconds = 0.0;
    std::string name;
    Platform::Vec2 position;
    Platform::Color colour;
    std::vector<std::string> names;
    std::vector<Inner> items;
    Inner single;
    static void JsonFields(Platform::JsonFieldList<Record>& f) {
        f.Add("flag", &Record::flag)
            .Add("counter", &Record::counter)
            .Add("stamp", &Record::stamp)
            .Add("small", &Record::small)
            .Add("kind", &Record::kind)
            .Add("volume", &Record::volume)
            .Add("seconds", &Record::seconds)
            .Add("name", &Record::name)
            .Add("position", &Record::position)
            .Add("colour", &Record::colour)
            .Add("names", &Record::names)
            .Add("items", &Record::items)
            .Add("single", &Record::single);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FernFuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::JsonRecord;
    // The view carries its own length, since the input has no terminating NUL and may hold NULs
    // inside.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    // Refusing the text is a good outcome, so the run ends here without a trap.
    if (!JsonRecord::Read(text, record)) return 0;
    // The first written text is the baseline, not the input, which may hold spacing that Write
    // does not repeat.
    const std::string once = JsonRecord::Write(record);
    Record again;
    if (!JsonRecord::Read(once, again)) __builtin_trap();
    // Comparing the texts covers every field listed in JsonFields without needing an equality
    // operator on the records.
    if (JsonRecord::Write(again) != once) __builtin_trap();
    return 0;
}
