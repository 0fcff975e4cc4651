/*
 * Keeps one state per command id in an ordered map. Register creates entries or widens them.
 * Enable and Check change only registered entries, through SetFlag. The toolbar side reads
 * States(), pushes the entries whose toolbarDirty is set, then calls ClearToolbarDirty().
 */
#include "framework/core/CommandStateTable.h"

namespace tw {

namespace {

// Only a real change marks the toolbars dirty, so states computed again and again at idle
// time push nothing to them.
void SetFlag(std::map<std::uint32_t, CommandState>& states, std::uint32_t id, bool CommandState::*flag, bool value)
{
    auto it = states.find(id);
    if (it == states.end() || it->second.*flag == value)
        return;
    it->second.*flag = value;
    it->second.toolbarDirty = true;
}

}  // namespace

void CCommandStateTable::Register(std::uint32_t id, unsigned ui)
{
    // operator[] creates a missing entry as enabled and unchecked, and the OR keeps earlier bits:
    // Register(id, kUiMenu) then Register(id, kUiToolbar) leaves ui == 3.
    CommandState& state = states_[id];
    state.ui |= ui;
    state.toolbarDirty = true;
}

void CCommandStateTable::Enable(std::uint32_t id, bool enabled)
{
    SetFlag(states_, id, &CommandState::enabled, enabled);
}

void CCommandStateTable::Check(std::uint32_t id, bool checked)
{
    SetFlag(states_, id, &CommandState::checked, checked);
}

bool CCommandStateTable::IsEnabled(std::uint32_t id) const
{
    const CommandState* state = Find(id);
    // An unregistered command counts as enabled but never as checked.
    return !state || state->enabled;
}

bool CCommandStateTable::IsChecked(std::uint32_t id) const
{
    const CommandState* state = Find(id);
    return state && state->checked;
}

const CommandState* CCommandStateTable::Find(std::uint32_t id) const
{
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : &it->second;
}

void CCommandStateTable::ClearToolbarDirty()
{
    for (auto& entry : states_)
        entry.second.toolbarDirty = false;
}

}  // namespace tw
