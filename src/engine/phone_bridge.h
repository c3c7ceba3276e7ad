// Services of phones and stores. This class is the desktop's form: it logs each call and runs no command.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Log;

enum class ExpansionState { NONE, DOWNLOAD, FAILED, READY };

class PhoneBridge {
 public:
  explicit PhoneBridge(Log& log) : log_(log) {}
  virtual ~PhoneBridge() = default;

  void SetMultiTouch(bool on);
  void SetTouchDrag(bool on);
  void SetObjectTouchZoom(std::string_view object, bool on);
  void SetKeepAwake(bool on);
  void LogEvent(int code, std::string_view detail = {});
  void ReportMilestone(std::string_view name);
  void AskForRating();
  void ShowFeedback();
  void ShowForum();
  void ShowMoreGames();
  void ShowCompanionGuide();
  void ShowTerms();
  void ShowSupport();
  void ShowPrivacy();
  void ShowPromotion();
  void ShowPerformanceWarning();
  void Exit();
  void OpenLink(std::string_view url);
  bool InstallScreensaver(std::string_view file);

  virtual std::string Language() const { return "en"; }
  virtual bool Online() const { return false; }
  virtual bool Rated() const { return false; }
  virtual bool PromotionUsed() const { return false; }
  virtual bool ReadyToStart() const { return true; }
  virtual ExpansionState Expansion() const { return ExpansionState::NONE; }
  virtual std::string GuideLink() const { return "guide"; }

 protected:
  // Every request above ends here. Answers whether it was carried out.
  virtual bool Request(std::string_view name, std::string_view argument);

 private:
  Log& log_;
};

}  // namespace engine
