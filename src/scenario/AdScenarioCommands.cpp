/*
 * Lets a scenario script end or steer simulated ads with the ad command. Ad checks the words after
 * the command, then passes the verb on to the SimulatedNetwork behind AdsPackage::Instance().
 * Wrong words, or a verb that does not fit what is on screen, leave an expected/found message in
 * context.error and return false. Ending an ad also asks for one frame, while ready and cap just
 * set a switch.
 */
#include "scenario/AdScenarioCommands.h"

#include <string>
#include <vector>

#include "scenario/ScenarioCommands.h"
#include "services/adnet/SimulatedNetwork.h"

namespace rl::ads {
namespace {

using Args = std::vector<std::string>;

bool Fail(ScenarioContext& context, const std::string& expected, const std::string& found) {
  context.error = "expected " + expected + ", found " + found;
  return false;
}

const char* WhatIsUp(const SimulatedNetwork& network) {
  if (network.IsInterstitialShown()) return "an interstitial";
  if (network.IsVideoShown()) return "a rewarded video";
  return "none";
}

bool EndVideo(SimulatedNetwork& network, bool completed, ScenarioContext& context) {
  const bool ended = completed ? network.FinishVideo() : network.SkipVideo();
  if (!ended) return Fail(context, "a rewarded video on screen", WhatIsUp(network));
  // Asking for this while an interstitial is up reads: expected a rewarded video on screen, found
  // an interstitial.
  context.framesToRun = 1;
  return true;
}

bool Ad(const Args& args, ScenarioContext& context) {
  auto* network = dynamic_cast<SimulatedNetwork*>(&AdsPackage::Instance());
  if (network == nullptr) return Fail(context, "the simulated ad network", "another ads package");
  const std::string verb = args.empty() ? "" : args[0];
  // A non-empty verb came from args[0], so a size other than 1 means at least 2 and args[1] can be
  // read.
  if ((verb == "finish" || verb == "skip" || verb == "close") && args.size() != 1) {
    return Fail(context, "nothing after \"ad " + verb + "\"", "\"" + args[1] + "\"");
  }
  if (verb == "finish") return EndVideo(*network, true, context);
  if (verb == "skip") return EndVideo(*network, false, context);
  if (verb == "close") {
    if (!network->CloseInterstitial()) return Fail(context, "an interstitial on screen", WhatIsUp(*network));
    context.framesToRun = 1;
    return true;
  }
  if (verb == "ready") {
    // A missing word and an extra one both leave state empty, so the test below refuses them along
    // with a misspelt one.
    const std::string state = args.size() == 2 ? args[1] : "";
    if (state != "on" && state != "off") {
      return Fail(context, "\"ad ready on\" or \"ad ready off\"",
                  args.size() < 2 ? "the end of the line" : "\"" + args[1] + "\"");
    }
    network->ForceReady(state == "on");
    return true;
  }
  if (verb == "cap") {
    const std::string state = args.size() == 2 ? args[1] : "";
    if (state != "on" && state != "off") {
      return Fail(context, "\"ad cap off\" or \"ad cap on\"",
                  args.size() < 2 ? "the end of the line" : "\"" + args[1] + "\"");
    }
    network->SetCapped(state == "on");
    return true;
  }
  return Fail(context, "ad finish, skip, close, ready on|off or cap off|on",
              verb.empty() ? "the end of the line" : "\"" + verb + "\"");
}

}  // namespace

void RegisterAdScenarioCommands() {
  ScenarioCommands::Instance().Add("ad", Ad);
}

}  // namespace rl::ads

void RegisterAdScenarioCommands() {
  // The qualified name matters: an unqualified call here would find this same function and never
  // end.
  rl::ads::RegisterAdScenarioCommands();
}
