#include "framework/core/CommandStateTable.h"

namespace tw {

void CCommandStateTable::Register(std::uint32_t id, unsigned ui)
{
    CommandState& state = states_[id];
    state.ui |= ui;
    state.toolbarDirty = true;
}

void CCommandStateTable::Enable(std::uint32_t id, bool enabled)
{
    auto it = states_.find(id);
    if (it == states_.end() || it->second.enabled == enabled)
        return;
    it->second.enabled = enabled;
    it->second.toolbarDirty = true;
}

void CCommandStateTable::Check(std::uint32_t id, bool checked)
{
    auto it = states_.find(id);
    if (it == states_.end() || it->second.checked == checked)
        return;
    it->second.checked = checked;
    it->second.toolbarDirty = true;
}

bool CCommandStateTable::IsEnabled(std::uint32_t id) const
{
    const CommandState* state = Find(id);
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
