#pragma once

#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

namespace purrnal {

/// The settings of the calendar and settings page: automatic or fixed interface colour, the volume in
/// eight steps, the user's name, whether the cats bounce, and the makers' page. Every change is stored
/// at once; the switches are drawn from the store when the page starts. Its scene fields are filled by
/// the scene builder.
class SetUpdateControl : public Cloneable<SetUpdateControl, Behaviour> {
public:
    /// The store key of the makers' web address; while it holds no http(s) address the makers' button
    /// opens the About card instead.
    static constexpr const char* MakersPageKey = "MakersPage";

    // --- Scene fields -----------------------------------------------------------------------------------
    /// The seven volume bars; the first `nowVolume` are shown.
    std::vector<NodeRef> MusicItem;
    /// Switch on, switch off.
    std::vector<std::string> buttonSprite;
    NodeRef BackgroundChangeButton;
    NodeRef TanChangeButton;
    NodeRef nameInput;
    /// Opens the colour choices; shown only while the colour is fixed.
    NodeRef ChangeBackgroundButton;
    /// The holder of the colour choices, shown while they are open.
    NodeRef ColorsCanvas;
    /// The colour choices, in the order of the home screen's interface colours.
    std::vector<NodeRef> Colors;
    /// The volume step as a number beside the bars.
    NodeRef volumeText;
    /// The card shown by the makers' button while no address is set.
    NodeRef AboutCanvas;
    /// The About card's text: the version, where the diary is kept and how to back it up.
    NodeRef aboutText;
    /// The line under the backup buttons: where the last backup went, or why it could not be made.
    NodeRef backupText;
    /// The card that asks before an import, and its text saying what will change.
    NodeRef ImportConfirmCanvas;
    NodeRef importConfirmText;
    /// Volume per step.
    std::vector<float> audiosRange = {0, 0.14f, 0.28f, 0.42f, 0.56f, 0.7f, 0.84f, 1};

    // --- State ------------------------------------------------------------------------------------------
    int nowVolume = 0;
    bool isBackGoundChange = true;
    bool istan = true;
    /// The backup the import confirmation asks about.
    std::string pendingImport;

    // --- Operations -------------------------------------------------------------------------------------
    void MusicAdd();
    void MusicNevigate();
    /// Shows the bars of the stored step and sets every sound's volume.
    void getVolume();
    void BackgroundButtondown();
    /// Draws the colour switch from the store and recolours the interface.
    void freshBackgroundChange();
    /// Fixes the interface colour to colour `index`.
    void changeBackground(int index);
    void openColorChoices();
    void colorsHide();
    void ChangeTan();
    void freshTanButton();
    /// Stores the name typed into `nameInput`.
    void nameChange();
    /// Opens the makers' page in the browser, or the About card while no address is set.
    void gotoMirelo();
    void closeAbout();
    /// Writes the whole diary to a dated file in the user's documents folder and says where.
    void exportBackup();
    /// Reads the newest backup of the documents folder and asks, saying what will change.
    void importBackup();
    /// Imports the backup asked about, then opens the diary again so every screen shows it.
    void importBackupConfirm();
    void closeImportConfirm();

    void awake() override;
    void start() override;

private:
    void showSwitch(const NodeRef& button, bool on);
    void markColour(int index);
    void showBackupLine(const std::string& line);
};

} // namespace purrnal
