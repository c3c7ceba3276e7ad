/*
 * Zooms a small note up into its big picture and back, moving and scaling the big one while the
 * small one and its shadow fade the other way. Layouts reach it through the call that Init
 * defines. A lock is held from the start of a zoom until its end callback, and the way down ends
 * at the position that the way up stored, so an animated close relies on an earlier open.
 */
#include "game/rules/notes.h"

#include "engine/layouts.h"
#include "game/kernel/object_names.h"
#include "game/services/audio.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr double ZOOM_TIME = 0.3;
// A press anywhere puts an open note down.
constexpr Rect WHOLE_FIELD{-1000, -1000, 2000, 2000};

std::string BigPicture(const std::string& small) { return Format("spr_{}_big", GetObjectName(small)); }

template <typename T>
Keys Zoom(T from, T to) {
  return {{0, SMOOTH, from}, {ZOOM_TIME, SMOOTH, to}};
}

}  // namespace

void Notes::Init() {
  level.engine.layouts.Define("common_impl.NoteScale", [this](auto& call) {
    // Any word other than "open" closes the note.
    NoteScale(call.Text(0) == "open" ? NoteEvent::OPEN : NoteEvent::CLOSE, call.Text(1));
  });
}

void Notes::NoteScale(NoteEvent event, const std::string& source_name) {
  const Object small = scene[source_name];
  const Object big = scene[BigPicture(source_name)];
  // This must come before the lock, since only the end of a zoom releases it.
  if (!small.Exists() || !big.Exists()) return;
  level.locks.Lock(true);
  event == NoteEvent::OPEN ? ZoomUp(small, big) : ZoomDown(small, big);
}

void Notes::ZoomUp(const Object& small, const Object& big) {
  return_pos_ = small->pos;
  level.audio.PlaySfx("aud_paperzoom");
  FadeSmall(small, 1, 0);
  big.SetAlpha(1).SetActive(true).SetInput(true).SetInputRect(WHOLE_FIELD);
  big.Animate(Track::POS, Zoom(return_pos_, big->pos));
  big.Animate(Track::SCALE, Zoom(0.0, 1.0), [this, small] {
    level.locks.Lock(false);
    // Recorded only once the zoom is complete, so NoteScaleClose passes over a note that has never
    // been fully open.
    zoomed_.insert(small.Name());
    open_ = true;
  });
}

void Notes::ZoomDown(const Object& small, const Object& big) {
  const Vec2 open_pos = big->pos;
  level.audio.PlaySfx("aud_paperzoom_out");
  FadeSmall(small, 0, 1);
  big.Animate(Track::POS, Zoom(open_pos, return_pos_));
  big.Animate(Track::SCALE, Zoom(1.0, 0.0), [this, big, open_pos] {
    level.locks.Lock(false);
    // The zoom has left the big picture at the small one's place. ZoomUp takes big->pos as its
    // target, so the reading position is put back for the next opening.
    big.SetInput(false).SetActive(false).SetAlpha(0).SetPos(open_pos);
    open_ = false;
  });
}

void Notes::FadeSmall(const Object& small, double from, double to) {
  for (const Object& part : {small, scene[small.Name() + "_shadow"]})
    part.SetAlpha(from).FadeTo(to, ZOOM_TIME);
}

void Notes::NoteScaleClose(const std::string& source_name) {
  // Names are not taken out of the set, so a note already put down is simply set to its closed
  // look again.
  if (!zoomed_.contains(source_name)) return;
  scene[source_name].SetInput(true).SetAlpha(1);
  scene[source_name + "_shadow"].SetAlpha(1);
  scene[BigPicture(source_name)].SetAlpha(0).SetInput(false);
  open_ = false;
}

}  // namespace game
