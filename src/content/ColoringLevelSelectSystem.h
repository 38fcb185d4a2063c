#pragma once
// The engine-wide system behind the book and page selection. This part holds the child's choice
// (book, page file and thumbnail file), which the colouring scene reads when it starts; the book
// list, the downloads and the selection screen build on it.
//
// Until the selection screen makes the choice, it comes from the settings (the desktop runner's
// --set overrides them), read in StartSystem:
//   "selection.book"   the book's key, e.g. "demo"
//   "selection.page"   the page's file name, e.g. "page_garden.png"
//   "selection.thumb"  the thumbnail's file name; when missing, the page's name with "_thumb"
//                      before its extension ("page_garden_thumb.png")
// and an automation script can change it with the bindable SelectBook, SelectLevelFileName and
// SelectThumbFileName. Each name becomes part of a path in the data folder, so a name that is
// empty, holds a path separator or is "." or ".." is refused with a warning and the previous
// value stays.
#include "coloring/IColoringLevelSelection.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

#include <string>
#include <string_view>

namespace Fernlark::Coloring {

class ColoringLevelSelectSystem : public Platform::Component,
                                  public Tamsel::Core::ISystem,
                                  public IColoringLevelSelection {
    FERN_COMPONENT(ColoringLevelSelectSystem)
public:
    static constexpr const char* kSettingBook = "selection.book";
    static constexpr const char* kSettingPage = "selection.page";
    static constexpr const char* kSettingThumb = "selection.thumb";

    void InitSystem() override;
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    const std::string& GetBookName() const override { return m_selectedBook; }
    const std::string& GetFileName() const override { return m_selectedLevelFileName; }
    const std::string& GetThumbFileName() const override { return m_selectedThumbFileName; }

    // Records a whole choice; false (and nothing changes) when a name is not a plain file name.
    bool SetSelection(const std::string& bookName, const std::string& levelFileName, const std::string& thumbFileName);
    // Bindable one at a time (scripts, buttons).
    void SelectBook(std::string bookName);
    void SelectLevelFileName(std::string levelFileName);
    void SelectThumbFileName(std::string thumbFileName);

    // True for a name that can stand as one path element inside the data folder.
    static bool IsPlainName(std::string_view name);
    // "page.png" -> "page_thumb.png"; "page" -> "page_thumb".
    static std::string DefaultThumbName(const std::string& levelFileName);

protected:
    // Reads the choice from the settings (see above).
    void ReadSelectionSettings();

    std::string m_selectedBook;
    std::string m_selectedThumbFileName;
    std::string m_selectedLevelFileName;
};

}  // namespace Fernlark::Coloring
