#pragma once

// The six flags that active skills raise while they last and that the fight reads: a
// monster's blow, its turn and its wound look at them. The skill holder carries them for
// the running game.
struct SkillFlags {
    bool skl_bash = false;
    bool skl_shdw_walk = false;
    bool skl_weakness = false;
    bool skl_retention = false;
    bool skl_exile = false;
    bool skl_haste = false;
};
