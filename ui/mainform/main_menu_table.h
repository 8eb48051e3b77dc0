#pragma once
// What the main window's menu items and tool buttons are and do, without the
// widgets: texts, hints, shortcuts, images, states after start-up, and either
// the command line an item sends or the name of the window action it runs.
// The main window builds its menus and tool pages from these tables.
#include <span>

namespace morvis {

// The command lines the window sends from code (items that do more than
// send one line).
namespace lines {
inline constexpr const char* kSolve = "SOLVE,false";
inline constexpr const char* kContinueSolve = "SOLVE,true";
inline constexpr const char* kMesh = "MESH,false";
inline constexpr const char* kLoadMesh = "MESH,true";
inline constexpr const char* kPostprocess = "POSTPROC";
inline constexpr const char* kUndo = "UNDO";
inline constexpr const char* kRedo = "REDO";
inline constexpr const char* kAutoAreas = "AUTOAREAS";
inline constexpr const char* kAddPlane = "ADDPLANE";
inline constexpr const char* kImportPrefix = "IMPORT,";
/// Extrudes area %d by the height %f (two decimals).
inline constexpr const char* kExtrude = "EXT,%d,%f";
inline constexpr long double kExtrudeHeight = 10.0L;
}  // namespace lines

enum ItemState : unsigned {
  kItemNormal = 0,
  kItemHidden = 1,
  kItemDisabled = 2,
  kItemCheckable = 4,
  kItemChecked = 8,   // with kItemCheckable
  kItemSubmenu = 16,  // a menu entry that opens the sub-menu of its text
  kItemRadio = 32,    // one of the shading radio items
  kItemDown = 64,     // a tool button pressed at start
  kItemEditGroup = 128,       // select, move, insert: one is down
  kItemPrimitiveGroup = 256,  // drawing tools: at most one is down
  kItemDropDown = 512,        // a tool button with a pop-up menu
};

struct MainMenuItem {
  const char* menu;      // top-level menu
  const char* submenu;   // the sub-menu it lies in, or nullptr
  const char* name;      // the action's name, unique; nullptr for a separator
  const char* text;
  const char* hint;      // nullptr: none
  const char* shortcut;  // portable key text, or nullptr
  unsigned state;
  const char* line;      // the command line it sends, or nullptr
  int journal;           // journalling flag of that line
  const char* action;    // the window action it runs (when no line), or nullptr: none
                         // (an item with neither, unless checkable, stays disabled)
  int value;             // the shading mode of a radio item; the image of a pop-up item
};

struct ToolButtonItem {
  int page;              // index into ToolPages()
  const char* name;
  const char* hint;      // nullptr: none
  const char* caption;   // text shown beside the image, or nullptr
  int image;             // index in the 26 x 26 image list, -1 none
  unsigned state;
  const char* line;      // the command line it sends, or nullptr
  const char* action;    // the window action it runs (when no line), or nullptr: none
};

struct ToolPage {
  const char* name;
  const char* caption;
};

/// The six tool pages in order: "Препроцессор", "Области", "Разбиение",
/// "Решение", "Операции", "Списки".
std::span<const ToolPage> ToolPages();
/// The main menu, top to bottom (sub-menu entries before their items).
std::span<const MainMenuItem> MainMenuItems();
/// The tool buttons, page by page, left to right.
std::span<const ToolButtonItem> ToolButtonItems();
/// The pop-up menu of the solve button: "Решение" and "Продолжить".
std::span<const MainMenuItem> SolverPopupItems();

}  // namespace morvis
