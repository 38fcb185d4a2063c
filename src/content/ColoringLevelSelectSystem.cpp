#include "content/ColoringLevelSelectSystem.h"

#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/scene/FieldTable.h"

namespace Fernlark::Coloring {

namespace {
bool CheckName(std::string_view what, const std::string& name) {
    if (ColoringLevelSelectSystem::IsPlainName(name)) return true;
    Platform::Log::Warning("level select : refused " + std::string(what) + " \"" + name +
                           "\" (not a plain file name); the choice stays as it was");
    return false;
}
}  // namespace

void ColoringLevelSelectSystem::Describe(Platform::TypeBuilder<ColoringLevelSelectSystem>& t) {
    t.Method("SelectBook", &ColoringLevelSelectSystem::SelectBook);
    t.Method("SelectLevelFileName", &ColoringLevelSelectSystem::SelectLevelFileName);
    t.Method("SelectThumbFileName", &ColoringLevelSelectSystem::SelectThumbFileName);
}

void ColoringLevelSelectSystem::InitSystem() {}

void ColoringLevelSelectSystem::StartSystem(Tamsel::Core::TamselEngine&) { ReadSelectionSettings(); }

void ColoringLevelSelectSystem::UpdateSystem(float) {}

void ColoringLevelSelectSystem::OnChangeScene(int) {}

void ColoringLevelSelectSystem::ReadSelectionSettings() {
    using Platform::Settings;
    if (!Settings::Has(kSettingBook) && !Settings::Has(kSettingPage)) return;
    const std::string book = Settings::GetString(kSettingBook, m_selectedBook);
    const std::string page = Settings::GetString(kSettingPage, m_selectedLevelFileName);
    const std::string thumb = Settings::Has(kSettingThumb) ? Settings::GetString(kSettingThumb) : DefaultThumbName(page);
    if (SetSelection(book, page, thumb))
        Platform::Log::Info("level select : page \"" + page + "\" of book \"" + book + "\" chosen by the settings");
}

bool ColoringLevelSelectSystem::SetSelection(const std::string& bookName, const std::string& levelFileName,
                                             const std::string& thumbFileName) {
    if (!CheckName("book", bookName) || !CheckName("page file", levelFileName) ||
        !CheckName("thumbnail file", thumbFileName))
        return false;
    m_selectedBook = bookName;
    m_selectedLevelFileName = levelFileName;
    m_selectedThumbFileName = thumbFileName;
    return true;
}

void ColoringLevelSelectSystem::SelectBook(std::string bookName) {
    if (CheckName("book", bookName)) m_selectedBook = std::move(bookName);
}

void ColoringLevelSelectSystem::SelectLevelFileName(std::string levelFileName) {
    if (CheckName("page file", levelFileName)) m_selectedLevelFileName = std::move(levelFileName);
}

void ColoringLevelSelectSystem::SelectThumbFileName(std::string thumbFileName) {
    if (CheckName("thumbnail file", thumbFileName)) m_selectedThumbFileName = std::move(thumbFileName);
}

bool ColoringLevelSelectSystem::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string ColoringLevelSelectSystem::DefaultThumbName(const std::string& levelFileName) {
    const auto dot = levelFileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return levelFileName + "_thumb";
    return levelFileName.substr(0, dot) + "_thumb" + levelFileName.substr(dot);
}

}  // namespace Fernlark::Coloring
