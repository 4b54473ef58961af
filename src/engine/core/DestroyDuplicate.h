#pragma once

namespace rl {

class Component;

// A second copy of a long-lived component destroys its own scene object. When
// content put that component on an object that holds more (a label, a HUD, a
// subtree), those go too: say so in the log instead of losing them unnoticed.
void DestroyDuplicate(Component& newcomer);

}  // namespace rl
