/*
 * Turns each typed call into a request name and one argument string, and hands both to the virtual
 * Request, so that a derived class can carry them all out by overriding that one method. Request
 * as defined here logs the pair and answers false.
 */
#include "engine/phone_bridge.h"

#include "engine/format.h"
#include "engine/log.h"

namespace engine {
namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void PhoneBridge::SetMultiTouch(bool on) { Request("SetMultiTouch", OnOff(on)); }
void PhoneBridge::SetTouchDrag(bool on) { Request("SetTouchDrag", OnOff(on)); }
void PhoneBridge::SetKeepAwake(bool on) { Request("SetKeepAwake", OnOff(on)); }
void PhoneBridge::ReportMilestone(std::string_view name) { Request("ReportMilestone", name); }
void PhoneBridge::AskForRating() { Request("AskForRating", ""); }
void PhoneBridge::ShowFeedback() { Request("ShowFeedback", ""); }
void PhoneBridge::ShowForum() { Request("ShowForum", ""); }
void PhoneBridge::ShowMoreGames() { Request("ShowMoreGames", ""); }
void PhoneBridge::ShowCompanionGuide() { Request("ShowCompanionGuide", ""); }
void PhoneBridge::ShowTerms() { Request("ShowTerms", ""); }
void PhoneBridge::ShowSupport() { Request("ShowSupport", ""); }
void PhoneBridge::ShowPrivacy() { Request("ShowPrivacy", ""); }
void PhoneBridge::ShowPromotion() { Request("ShowPromotion", ""); }
void PhoneBridge::ShowPerformanceWarning() { Request("ShowPerformanceWarning", ""); }
void PhoneBridge::Exit() { Request("Exit", ""); }
void PhoneBridge::OpenLink(std::string_view url) { Request("OpenLink", url); }
// Alone in passing Request's answer on; the other calls drop it, so their callers can't tell
// whether anything was done.
bool PhoneBridge::InstallScreensaver(std::string_view file) { return Request("InstallScreensaver", file); }

// Two values share the one argument, split by a space: "door" and true give "door on".
void PhoneBridge::SetObjectTouchZoom(std::string_view object, bool on) {
  Request("SetObjectTouchZoom", Format("{} {}", object, OnOff(on)));
}

// An empty detail leaves no trailing space: 7 alone gives "7", with "start" it gives "7 start".
void PhoneBridge::LogEvent(int code, std::string_view detail) {
  Request("LogEvent", detail.empty() ? Format("{}", code) : Format("{} {}", code, detail));
}

bool PhoneBridge::Request(std::string_view name, std::string_view argument) {
  log_.Write(Format("platform request: {}({})", name, argument));
  return false;
}

}  // namespace engine
