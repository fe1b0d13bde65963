#pragma once
// Texts by name code from the language table, in the chosen language with English as the fallback.
// A season re-skin may replace any text by name code first.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

class LanguageUtils {
public:
    static std::string GetLocalizeString(const std::string& nameCode, const std::string& language,
                                         const std::string& defaultValue);
    static std::string GetLocalizeString(const std::string& nameCode, const std::string& defaultValue);
    // The name code itself when it is not in the table, so a missing text is visible.
    static std::string GetLocalizeShort(const std::string& nameCode);
    static bool CheckExist(const std::string& nameCode);

    // The season re-skin's text for a name code, when it replaces it; the live operations install it.
    using SeasonTextProvider = std::function<std::optional<std::string>(const std::string& nameCode)>;
    static void SetSeasonTextProvider(SeasonTextProvider provider);

private:
    static inline SeasonTextProvider s_SeasonTexts;
};

// Keeps one label's text in step with the chosen language, following "OnLocalizeChange".
class LocalizeText : public engine::Component {
    ENGINE_METHODS(LocalizeText, engine::Component, {"OnLocalizeChange", &LocalizeText::OnLocalizeChange})
public:
    std::string name_code;
    bool isCap = false;
    // The text shown: written to the Text label on the same object, kept here when there is none.
    std::string m_Text;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnLocalizeChange();
    void UpdateText();
};
