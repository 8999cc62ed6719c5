/*
 * Defines the menu rows and texts that the window code reads. Including the header matters: its
 * extern declarations give these constants external linkage, which const objects would otherwise
 * lack.
 */
#include "CoachMenus.h"

// Positions match the CoachMenu values, which index the menus built from this array.
const std::array<const char*, 3> kCoachMenuTitles = {
    "文件(&F)",
    "编辑(&E)",
    "帮助(&H)",
};

// Each menu fills in array order, so moving a row moves its item.
const std::array<CoachMenuItem, 11> kCoachMenuItems = {{
    {kFileMenu, "新建(&N)", ID_FILE_NEW, "Ctrl+N", false},
    {kFileMenu, "打开(&O)...", ID_FILE_OPEN, "Ctrl+O", false},
    {kFileMenu, "保存(&S)", ID_FILE_SAVE, "Ctrl+S", false},
    {kFileMenu, "另存为(&A)...", ID_FILE_SAVE_AS, "", false},
    {kFileMenu, "最近文件", ID_FILE_MRU_FILE1, "", true},
    {kFileMenu, "退出(&X)", ID_APP_EXIT, "", true},
    {kEditMenu, "撤消(&U)", ID_EDIT_UNDO, "Ctrl+Z; Alt+Backspace", false},
    {kEditMenu, "剪切(&T)", ID_EDIT_CUT, "Ctrl+X; Shift+Del", true},
    {kEditMenu, "复制(&C)", ID_EDIT_COPY, "Ctrl+C; Ctrl+Ins", false},
    {kEditMenu, "粘贴(&P)", ID_EDIT_PASTE, "Ctrl+V; Shift+Ins", false},
    {kHelpMenu, "关于 coach(&A)...", ID_APP_ABOUT, "", false},
}};

const char* const kAppTitle = "coach";
// CMainFrame uses this as the QSettings organization name; changing it leaves stored recent files
// behind.
const char* const kSettingsKey = "Local AppWizard-Generated Applications";
const char* const kAboutTitle = "关于 coach";
const char* const kAboutText = "coach 1.0 版";
const char* const kOkText = "确定";
const char* const kAskToSave = "是否保存对 %1 的更改?";
const char* const kOpenCaption = "打开";
const char* const kSaveAsCaption = "另存为";
const char* const kFileFilter = "所有文件 (*)";
const char* const kOpenFailed = "无法打开文件 %1。";
const char* const kSaveFailed = "无法保存文件 %1。";
