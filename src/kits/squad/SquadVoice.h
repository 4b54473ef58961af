#pragma once

// The squad's short call-outs, heard from the soldier who shouts them. The
// squad talks one at a time: a call-out within a moment of the last one, or
// the same call-out again soon after, is left unsaid.
//
//   SayCallout(*this, Callout::Reloading);   // where a soldier starts to reload
//   CallManDown(*this);                      // where a soldier dies

#include <string>

namespace rl::squad {

class Soldier;

enum class Callout { Spotted, Reloading, Grenade, ManDown };

// The clip a soldier says it with ("audio/voice_contact1"); each soldier keeps one voice.
std::string CalloutClip(const Soldier& who, Callout what);
void SayCallout(const Soldier& who, Callout what);
// The nearest living squad mate within hearing of `fallen` calls it.
void CallManDown(const Soldier& fallen);

}  // namespace rl::squad
