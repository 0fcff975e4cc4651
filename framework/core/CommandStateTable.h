// The enabled and checked state of commands, kept in one table and pushed to the menus and
// toolbars that show them. Windows compute the states (when a menu opens and when the
// program is idle) and the UI adapters apply only what the table holds.
#pragma once

#include <cstdint>
#include <map>

namespace tw {

enum CommandUi : unsigned {
    kUiMenu = 0x1,     // a menu item shows the state
    kUiToolbar = 0x2,  // a toolbar button shows the state
};

struct CommandState {
    unsigned ui = 0;
    bool enabled = true;
    bool checked = false;
    bool toolbarDirty = true;  // not yet pushed to the toolbars
};

class CCommandStateTable {
public:
    // Adds a command (or widens where it is shown). New entries start enabled, unchecked.
    void Register(std::uint32_t id, unsigned ui);
    bool IsRegistered(std::uint32_t id) const { return states_.count(id) != 0; }

    // Setting a command that was never registered does nothing.
    void Enable(std::uint32_t id, bool enabled);
    void Check(std::uint32_t id, bool checked);

    bool IsEnabled(std::uint32_t id) const;
    bool IsChecked(std::uint32_t id) const;

    const CommandState* Find(std::uint32_t id) const;
    const std::map<std::uint32_t, CommandState>& States() const { return states_; }
    // After the toolbars were brought up to date.
    void ClearToolbarDirty();

private:
    std::map<std::uint32_t, CommandState> states_;
};

}  // namespace tw
