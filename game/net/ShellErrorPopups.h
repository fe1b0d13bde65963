#pragma once
// ErrorMgr's popups on the shell: the shared message popup, the update popup, the buy-more guide, the
// way back to the splash scene and the localized short texts.
#include "engine/core/ConnectionPoint.h"
#include "net/ErrorMgr.h"

class ShellErrorPopups : public ErrorPopups {
public:
    void ShowMessage(const std::string& text, const std::string& title, const std::string& label,
                     std::function<void()> onClick) override;
    void ShowMessageWith2Btns(const std::string& text, const std::string& lbLeft,
                              std::function<void()> onClickLeft, const std::string& lbRight,
                              std::function<void()> onClickRight) override;
    void SetMessageTitle(const std::string& title) override;
    void ShowUpdate(const std::string& text, const std::string& title, const std::string& label,
                    std::function<void()> onClick) override;
    void ShowBuyMore() override;
    void HideHeaderAndGoToSplash() override;
    void OpenUpdatePage() override;
    std::string LocalizeShort(const std::string& key) override;

    // Hides the persistent top bar; the home hub installs it.
    static inline engine::ConnectionPoint<void()> s_HideHeader{"ShellErrorPopups.s_HideHeader", [] {}};
};
