// The strategy guide: a walkthrough book that reopens at the page where it was left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/interface/frame/widget.h"

namespace game {

class StrategyGuide : public Widget {
 public:
  // The pages of the document are numbered from 1.
  static constexpr int CONTENTS = -1;
  static constexpr int EMPTY_PAGE = 0;

  explicit StrategyGuide(Level& level) : Widget(level, "int_strategy_guide") {}

  void Init() override;
  void Dismiss() override { Hide(); }

  void Show(int page);
  void Hide();
  bool IsActive() const { return active_; }
  int StoredPage() const;  // where this profile left the book

 private:
  struct ContentsLine {
    std::string text;
    int page = EMPTY_PAGE;
  };
  struct Page {
    std::string header;
    std::string text;
    Names images;
  };

  void ReadDocument();
  int PageCount() const { return static_cast<int>(pages_data_.size()); }
  int PageAfter(int page, int step) const;  // where a turn leads
  void Turn(int step);
  void ExpectTurns(int page);
  void ShowPage(int page);
  void BuildPage(int page);
  void BuildContents();
  void BuildWalkthrough(const Page& page);
  void ImageShow(int slot);
  void ImageHide();

  std::string toc_header_;
  std::vector<ContentsLine> toc_data_;
  std::vector<Page> pages_data_;
  std::optional<int> current_page_num_;  // absent until the document has been read
  std::string shown_group_;
  bool active_ = false;
};

}  // namespace game
