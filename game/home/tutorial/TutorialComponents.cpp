/*
 * Connects the tutorial to the engine at boot. One function ties the names of components and their
 * fields to C++ members, so templates can fill them in; the other points two scene-load hooks at
 * TutorialMgr::UpdateScene.
 */
#include "home/tutorial/TutorialComponents.h"

#include "app/ScreenLoading.h"
#include "engine/core/ComponentRegistry.h"
#include "home/tutorial/PopupTutorialDialog.h"
#include "home/tutorial/PopupTutorialMask.h"
#include "home/tutorial/PopupTutorialMask2.h"
#include "home/tutorial/TutorialMgr.h"
#include "home/tutorial/UITextTypeWriter.h"
#include "services/remote_config/MyFirebase.h"

// The strings are the names the templates use and the member pointers are the C++ side. When
// renaming a member, keep its string, odd spellings such as "imgageMask" included, or the template
// value no longer reaches it.
void RegisterTutorialComponents() {
    engine::RegisterComponent<PopupTutorialMask>("PopupTutorialMask")
        .Field("unmask", &PopupTutorialMask::unmask)
        .Field("imgageMask", &PopupTutorialMask::imgageMask)
        .Field("btnSkip", &PopupTutorialMask::btnSkip)
        .Field("mask", &PopupTutorialMask::mask)
        .Field("showSkipDelay", &PopupTutorialMask::showSkipDelay)
        .Field("btnMask", &PopupTutorialMask::btnMask)
        .Field("arrowList", &PopupTutorialMask::arrowList)
        .Field("textHolder", &PopupTutorialMask::textHolder)
        .Field("txtTutorialText", &PopupTutorialMask::txtTutorialText)
        .Field("btnContinue", &PopupTutorialMask::btnContinue);
    // button_reference and m_Target are left out because the popup sets them itself when it shows
    // a target.
    engine::RegisterComponent<PopupTutorialMask2>("PopupTutorialMask2")
        .Field("btnSkip", &PopupTutorialMask2::btnSkip)
        .Field("backGroundImage", &PopupTutorialMask2::backGroundImage)
        .Field("btnMaskTransform", &PopupTutorialMask2::btnMaskTransform)
        .Field("btnMask", &PopupTutorialMask2::btnMask)
        .Field("m_AnimHighlight", &PopupTutorialMask2::m_AnimHighlight)
        .Field("m_ClickOutSideMsg", &PopupTutorialMask2::m_ClickOutSideMsg)
        .Field("background_normal_color", &PopupTutorialMask2::background_normal_color)
        .Field("background_skip_color", &PopupTutorialMask2::background_skip_color);
    engine::RegisterComponent<PopupTutorialDialog>("PopupTutorialDialog")
        .Field("btnSkip", &PopupTutorialDialog::btnSkip)
        .Field("btnBack", &PopupTutorialDialog::btnBack)
        .Field("btnNext", &PopupTutorialDialog::btnNext)
        .Field("txtDialog", &PopupTutorialDialog::txtDialog)
        .Field("txtName", &PopupTutorialDialog::txtName)
        .Field("txtNext", &PopupTutorialDialog::txtNext)
        .Field("imgCharacter", &PopupTutorialDialog::imgCharacter);
    engine::RegisterComponent<UITextTypeWriter>("UITextTypeWriter")
        .Field("text", &UITextTypeWriter::text)
        .Field("playOnAwake", &UITextTypeWriter::playOnAwake)
        .Field("delayToStart", &UITextTypeWriter::delayToStart)
        .Field("delayBetweenChars", &UITextTypeWriter::delayBetweenChars)
        .Field("delayAfterPunctuation", &UITextTypeWriter::delayAfterPunctuation);
}

// Both hooks may report the same load. That does no harm: UpdateScene returns at once when no
// tutorial runs, a repeated "wait" restarts its timer, and a repeated mask request within its
// delay replaces the pending one.
void InstallTutorialHooks() {
    ScreenLoading::OnSceneChanged() = [] { TutorialMgr::UpdateScene(); };
    MyFirebase::OnSceneLoaded() = [] { TutorialMgr::UpdateScene(); };
}
