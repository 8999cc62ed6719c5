#pragma once
// The coach window's menus as data: the command numbers, and every item of
// the File, Edit and Help menus with its text and keys, from top to bottom.
// The menus are in simplified Chinese. The five coach commands that follow
// them on the menu bar (in English) come from the shared command table.

#include <array>

enum CoachCommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FILE1 = 57616,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_APP_ABOUT = 57664,
};

enum CoachMenu : int { kFileMenu = 0, kEditMenu = 1, kHelpMenu = 2 };

struct CoachMenuItem {
    int menu;             // CoachMenu
    const char* text;     // UTF-8, '&' before the mnemonic
    int id;               // CoachCommandId
    const char* keys;     // shortcuts in portable text, "; " between several
    bool separatorBefore; // a line above the item
};

// "文件(&F)" (File), "编辑(&E)" (Edit), "帮助(&H)" (Help).
extern const std::array<const char*, 3> kCoachMenuTitles;
extern const std::array<CoachMenuItem, 11> kCoachMenuItems;

// Texts of the window beyond its menus.
extern const char* const kAppTitle;      // "coach"
extern const char* const kSettingsKey;   // where the recent-file list is kept
extern const char* const kAboutTitle;    // "关于 coach"
extern const char* const kAboutText;     // "coach 1.0 版"
extern const char* const kOkText;        // "确定" (OK)
extern const char* const kAskToSave;     // "是否保存对 %1 的更改?"
extern const char* const kOpenCaption;   // "打开"
extern const char* const kSaveAsCaption; // "另存为"
extern const char* const kFileFilter;    // "所有文件 (*)"
extern const char* const kOpenFailed;    // "无法打开文件 %1。"
extern const char* const kSaveFailed;    // "无法保存文件 %1。"
