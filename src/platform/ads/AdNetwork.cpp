// The in-process ads network: fill decisions, load timing and the trace.
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Resources.h"

namespace gg {

namespace {
// Decides the outcome of an ad load at the moment it is requested, then holds it in a queue until
// its delay in game time has passed. Load picks the result and hands it to Schedule; AfterUpdate
// later runs whatever has fallen due, which traces the result and calls the requester. Initialize
// completes through the same queue. Forced failures, fill accumulators and house-ad turns are kept
// per format in arrays indexed by AdFormat. Numeric settings pass through Number, which reports
// bad values and replaces them.
constexpr AdFormat kFormats[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Native};

// "1", "0.5", "3600": numbers as a person writes them in a settings file.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
// A number too large for the JSON reader ("1e999") is kept as text by the settings; it is
// still a number, clamped like any other out of range.
bool NumberText(const nlohmann::json& v, double* out) {
  if (!v.is_string()) return false;
  const std::string& text = v.get_ref<const std::string&>();
  // strtod consumes nothing from an empty string, so the end test below would pass and read it as
  // 0.
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "1e999" passes as infinity and is clamped by Number, while
  // "12abc" is refused.
  return end == text.c_str() + text.size();
}

}  // namespace

AdNetwork::AdNetwork(Engine& engine) : engine_(engine) {
  library_.Load(engine.resources().contentDir(), [&](const std::string& line) { engine.log().Error(line); });
  // The conversion to int drops a fraction, so 2.7 means two failures; a negative setting is
  // clamped to 0.
  failNextAny_ = int(Number({"ads.failNext"}, 0, 0, 1e6));
  for (AdFormat f : kFormats)
    failNext_[Index(f)] = int(Number({std::string("ads.") + AdFormatName(f) + ".failNext"}, 0, 0, 1e6));
  rewardSeconds_ = float(Number({"ads.rewardSeconds"}, 5, 0, 3600));
}

AdNetwork& AdNetwork::Of(Engine& engine) { return engine.Service<AdNetwork>(); }

bool AdNetwork::IsAdUnitId(const std::string& id) {
  static const std::string prefix = "ca-app-pub-";
  // The exact length, 11 + 16 + 1 + 10 = 38, is checked first, so the loop can take index 27 as
  // the slash and the rest as digits.
  if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < id.size(); ++i) {
    bool slash = i == prefix.size() + 16;
    if (slash ? id[i] != '/' : (id[i] < '0' || id[i] > '9')) return false;
  }
  return true;
}

double AdNetwork::Number(std::initializer_list<std::string> keys, double fallback, double lo, double hi) const {
  const Settings& s = engine_.settings();
  // The first key present settles the result even when its value is bad: a malformed per-format
  // setting gives the fallback, not the general key's value.
  for (const std::string& k : keys) {
    if (!s.Has(k)) continue;
    const auto& v = s.values()[k];
    double d = 0;
    if (v.is_number()) {
      d = v.get<double>();
    } else if (!NumberText(v, &d)) {
      engine_.log().Error("ads: setting " + k + " should be a number, found " + v.type_name() + "; using " +
                          Num(fallback));
      return fallback;
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    // NaN becomes the fallback; a fillRate of 1.5 becomes 1.
    if (!(d >= lo && d <= hi)) {
      double c = std::isnan(d) ? fallback : std::clamp(d, lo, hi);
      engine_.log().Error("ads: setting " + k + " = " + v.dump() + " is outside " + Num(lo) + ".." +
                          Num(hi) + "; using " + Num(c));
      return c;
    }
    return d;
  }
  return fallback;
}

double AdNetwork::FormatNumber(AdFormat format, const std::string& key, double fallback, double lo, double hi) const {
  return Number({std::string("ads.") + AdFormatName(format) + "." + key, "ads." + key}, fallback, lo, hi);
}


void AdNetwork::FailNext(AdFormat format, int count) { failNext_[Index(format)] += std::max(0, count); }

void AdNetwork::Schedule(double delay, std::function<void()> call) {
  pending_.push_back({engine_.time().time + std::max(0.0, delay), seq_++, std::move(call)});
}

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  double delay = Number({"ads.initDelay"}, 0, 0, 3600);
  Schedule(delay, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete(InitializationStatus{});
  });
}

void AdNetwork::TraceAd(AdFormat format, const char* action) {
  engine_.trace().Emit("ad", {{"placement", AdFormatName(format)}, {"action", action}});
}

void AdNetwork::Load(AdFormat format, const std::string& adUnitId, std::function<void(const Outcome&)> deliver) {
  TraceAd(format, "request");
  Outcome out;
  const size_t i = Index(format);
  // The order matters: an invalid id uses up no forced failure, a format's own failures are spent
  // before the shared ones, and neither these nor an empty library moves the fill accumulator.
  if (!IsAdUnitId(adUnitId)) {
    out.error = {1, "Invalid request: ad unit id '" + adUnitId +
                        "' is not of the form ca-app-pub-<16 digits>/<10 digits>"};
  } else if (failNext_[i] > 0) {
    --failNext_[i];
    out.error = {0, std::string("Internal error: failure asked for by ads.") + AdFormatName(format) + ".failNext"};
  } else if (failNextAny_ > 0) {
    --failNextAny_;
    out.error = {0, "Internal error: failure asked for by ads.failNext"};
  } else if (library_.empty()) {
    out.error = {3, "No fill: there are no house ads to serve"};
  } else {
    fill_[i] += FormatNumber(format, "fillRate", 1, 0, 1);
    // The tolerance absorbs rounding: ten additions of 0.1 come to just under 1 and should still
    // fill. Subtracting 1 instead of resetting carries the remainder over, so 0.75 fails once,
    // then fills three times.
    if (fill_[i] >= 1 - 1e-9) {
      fill_[i] -= 1;
      out.filled = true;
      // The counter only grows and is wrapped on use, so with three ads a format starting at 3
      // gets ad 0 first.
      out.ad = library_.ads()[nextAd_[i]++ % library_.ads().size()];
    } else {
      out.error = {3, "No fill"};
    }
  }
  double delay = FormatNumber(format, "loadDelay", 0.5, 0, 3600);
  Schedule(delay, [this, format, out = std::move(out), deliver = std::move(deliver)] {
    TraceAd(format, out.filled ? "loaded" : "failed");
    if (deliver) deliver(out);
  });
}

void AdNetwork::AfterUpdate(Engine&) {
  if (pending_.empty()) return;
  const double now = engine_.time().time + 1e-9;
  // Due entries are moved out before any runs, because a call may push onto pending_ and
  // invalidate iterators into it.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Equal due times fall back to the sequence number, which keeps request order; std::sort alone
  // does not preserve it.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  // Calls may request new loads; those wait for a later frame even with no delay.
  for (Pending& p : due) p.call();
}

}  // namespace gg
