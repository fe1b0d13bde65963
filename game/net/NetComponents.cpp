/*
 * Binds the sign-in component classes to the names the engine knows them by, and their fields to
 * text keys. RegisterNetComponents is the single entry point: it runs the two private registration
 * functions, then installs the error popups. Each registration is one chain, where
 * RegisterComponent names the class and the Field calls after it add that class's members.
 */
#include "net/NetComponents.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "net/FBUserUI.h"
#include "net/LoginFBHelper.h"
#include "net/LoginPopups.h"
#include "net/NFTGameConfig.h"
#include "net/NFTPopups.h"
#include "net/ShellErrorPopups.h"
#include "net/SocialSignIn.h"

namespace {
// The strings are plain text that the compiler does not compare with the class or member, so a
// rename has to be carried through on both sides by hand.
void RegisterLoginPopups() {
    // The registered name leaves out the namespace, so a class of the same name in another
    // namespace would ask for the same key.
    engine::RegisterComponent<UI::Home::PopupLoginSelect>("PopupLoginSelect")
        .Field("btnPlayService", &UI::Home::PopupLoginSelect::btnPlayService);
    engine::RegisterComponent<UI::Home::PopupLinkFB>("PopupLinkFB")
        .Field("txtLevel", &UI::Home::PopupLinkFB::txtLevel)
        .Field("txtRuby", &UI::Home::PopupLinkFB::txtRuby);
    engine::RegisterComponent<Scenes::SceneLogin>("SceneLogin")
        .Field("btnLogin", &Scenes::SceneLogin::btnLogin)
        .Field("btnPlayNow", &Scenes::SceneLogin::btnPlayNow);
    // Registered by name alone: with no Field call, none of its members is exposed here.
    engine::RegisterComponent<MyFacebookUtil>("MyFacebookUtil");
    engine::RegisterComponent<ExternalModules::PlayGameServices::PlayGameServices>("PlayGameServices");
    engine::RegisterComponent<FBUserUI>("FBUserUI")
        .Field("m_LbUserName", &FBUserUI::m_LbUserName)
        .Field("m_ImgAvatar", &FBUserUI::m_ImgAvatar)
        .Field("m_BtnLogin", &FBUserUI::m_BtnLogin);
    engine::RegisterComponent<UI::Home::LoginFBHelper>("LoginFBHelper");
}

void RegisterPartnerPopups() {
    engine::RegisterComponent<NFTGameConfig>("NFTGameConfig");
    engine::RegisterComponent<NFTPopupLogin>("NFTPopupLogin")
        .Field("m_EdtUserName", &NFTPopupLogin::m_EdtUserName)
        .Field("m_EdtPassword", &NFTPopupLogin::m_EdtPassword)
        .Field("m_LbForgetPassword", &NFTPopupLogin::m_LbForgetPassword);
    engine::RegisterComponent<BLPopupRegister>("BLPopupRegister")
        .Field("m_EdtName", &BLPopupRegister::m_EdtName)
        .Field("m_EdtUserName", &BLPopupRegister::m_EdtUserName)
        .Field("m_EdtPassword", &BLPopupRegister::m_EdtPassword)
        .Field("m_EdtConfirm", &BLPopupRegister::m_EdtConfirm)
        .Field("m_LbInfo", &BLPopupRegister::m_LbInfo)
        .Field("Hint", &BLPopupRegister::Hint);
    // The key here is m_LbGuide_1, while NFTPopupBuyMore and NFTPopupMarketplace use
    // m_ListLbGuide_1, so these chains cannot be copied from one another unchanged.
    engine::RegisterComponent<NFTPopupRegister>("NFTPopupRegister")
        .Field("m_LbGuide_1", &NFTPopupRegister::m_LbGuide_1)
        .Field("m_PanelGuideProduct", &NFTPopupRegister::m_PanelGuideProduct)
        .Field("m_PanelGuideAlphaTest", &NFTPopupRegister::m_PanelGuideAlphaTest);
    engine::RegisterComponent<NFTPopupOfferChest>("NFTPopupOfferChest")
        .Field("m_RemoteImage", &NFTPopupOfferChest::m_RemoteImage)
        .Field("m_ToggleDontShowAgain", &NFTPopupOfferChest::m_ToggleDontShowAgain);
    engine::RegisterComponent<NFTOpenMarketChest>("NFTOpenMarketChest")
        .Field("m_Place", &NFTOpenMarketChest::m_Place);
    engine::RegisterComponent<ProductTypeLabel>("ProductTypeLabel")
        .Field("m_LbProductType", &ProductTypeLabel::m_LbProductType);
    // The two panel keys are listed again for each popup, because a Field call applies only to the
    // component whose chain it stands in.
    engine::RegisterComponent<NFTPopupBuyMore>("NFTPopupBuyMore")
        .Field("m_ListLbGuide_1", &NFTPopupBuyMore::m_ListLbGuide_1)
        .Field("m_PanelGuideProduct", &NFTPopupBuyMore::m_PanelGuideProduct)
        .Field("m_PanelGuideAlphaTest", &NFTPopupBuyMore::m_PanelGuideAlphaTest);
    engine::RegisterComponent<NFTPopupMarketplace>("NFTPopupMarketplace")
        .Field("m_ListLbGuide_1", &NFTPopupMarketplace::m_ListLbGuide_1)
        .Field("m_PanelGuideProduct", &NFTPopupMarketplace::m_PanelGuideProduct)
        .Field("m_PanelGuideAlphaTest", &NFTPopupMarketplace::m_PanelGuideAlphaTest);
}
}  // namespace

void RegisterNetComponents() {
    RegisterLoginPopups();
    RegisterPartnerPopups();
    // No reference is kept here, so the popups live only as long as ErrorMgr or another holder
    // keeps the pointer.
    ErrorMgr::SetPopups(std::make_shared<ShellErrorPopups>());
}
