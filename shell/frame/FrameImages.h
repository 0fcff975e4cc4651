// The image lists of the image registry that the frame fills, and the pictures of the
// shared 16 x 16 command list that dialogs and menus of the whole program use.
#pragma once

namespace tw {
namespace frame {
namespace images {

// List numbers.
constexpr unsigned kCommandPictures = 1;  // the shared 16 x 16 command pictures
constexpr unsigned kToolbarSmall = 2;     // the standard toolbar's 16 x 16 pictures
constexpr unsigned kLanguageFlags = 3;    // registered by the interface languages
constexpr unsigned kExternalTools = 4;    // registered by the external tools
constexpr unsigned kWindowCommands = 5;   // restore, minimise, maximise, close
constexpr unsigned kHelpCommands = 6;     // homepage, tell a friend, feedback

// Indices in kCommandPictures.
constexpr unsigned kBrowse = 3;
constexpr unsigned kSetDefault = 4;
constexpr unsigned kHelp = 6;
constexpr unsigned kGenericTool = 8;
constexpr unsigned kOk = 10;
constexpr unsigned kCancel = 11;
constexpr unsigned kMoveUp = 14;
constexpr unsigned kMoveDown = 15;
constexpr unsigned kNew = 24;
constexpr unsigned kDelete = 25;
constexpr unsigned kDistinctIcons = 28;

}  // namespace images
}  // namespace frame
}  // namespace tw
