// The pull orders of one set of placed heroes, grouped for the solver: the order matters only
// among heroes that can strike each other (a component of the "strikes the cell of"
// relation): within a component it decides who is stunned before acting; across components
// any interleaving plays the same. For each component this lists the distinct sets of heroes
// that get to act, each with how many orders give it and one of those orders, leaving out
// the sets in which an acting hero strikes a villager.
//
// A component of m heroes has m! orders, so the listing runs in pieces: Run asks before each
// order whether it may go on, and a paused listing resumes where it stopped. A component of
// more than kListUpTo heroes is counted by acting sets instead (ActingSets: the same groups,
// counts and orders, without going through every order), unless that outgrows its bound.
// Defined here, inline, because the search runs it at every leaf.
#pragma once
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "frame/LevelText.h"
#include "rules/ActingSets.h"
#include "rules/HeroOptions.h"
#include "rules/SaturatingCount.h"

namespace gg::rules {

class PullOrderGroups {
 public:
  // Placed heroes are slots 0..k-1 of a 32-bit set.
  static constexpr int kMaxSlots = 32;
  static_assert(LevelText::kMaxHeroes <= kMaxSlots, "a deployment's heroes must fit the slot sets");
  // Components up to this size have their orders listed one by one (8! = 40320).
  static constexpr size_t kListUpTo = 8;

  struct Group {
    std::uint32_t acting = 0;  // bit s: slot s acts
    long long orders = 0;      // saturating
    std::vector<int> order;
  };
  enum class Status { Done, Failed, Paused };

  // Starts the listing for `k` placed heroes (at most kMaxSlots), slot s's placement
  // `opt(s)`; `heroAt` maps each placed hero's cell to its slot and is cleared again here.
  template <class OptAt>
  void Begin(int k, const OptAt& opt, std::vector<int>& heroAt) {
    adj_.assign(static_cast<size_t>(k), {});
    std::vector<int> comp(static_cast<size_t>(k), 0);
    std::iota(comp.begin(), comp.end(), 0);
    auto find = [&](int x) {
      while (comp[size_t(x)] != x) x = comp[size_t(x)] = comp[size_t(comp[size_t(x)])];
      return x;
    };
    for (int s = 0; s < k; ++s)
      for (int cell : opt(s).strikes) {
        const int j = heroAt[size_t(cell)];
        if (j >= 0 && j != s) {
          adj_[size_t(s)].push_back(j);
          comp[size_t(find(s))] = find(j);
        }
      }
    for (int s = 0; s < k; ++s) heroAt[size_t(opt(s).cellIndex)] = -1;
    members_.clear();
    std::vector<int> index(static_cast<size_t>(k), -1);
    for (int s = 0; s < k; ++s) {
      const int r = find(s);
      if (index[size_t(r)] < 0) {
        index[size_t(r)] = int(members_.size());
        members_.emplace_back();
      }
      members_[size_t(index[size_t(r)])].push_back(s);
    }
    groups_.assign(members_.size(), {});
    position_.assign(static_cast<size_t>(k), 0);
    component_ = 0;
    order_.clear();
    counting_ = listing_ = false;
  }

  // Lists orders until done, or until `goOn(m)`, asked before each order of a component of
  // m heroes, says no (Paused; call again to resume). Failed: every order of some component
  // strikes a villager.
  template <class OptAt, class GoOn>
  Status Run(const OptAt& opt, const GoOn& goOn) {
    for (; component_ < members_.size(); ++component_, counting_ = listing_ = false) {
      if (members_[component_].size() > kListUpTo && !listing_) {
        const ActingSets::Status status = CountActingSets(opt, goOn);
        if (status == ActingSets::Status::Paused) return Status::Paused;
        if (status == ActingSets::Status::Done) {
          if (groups_[component_].empty()) return Status::Failed;
          continue;
        }
        listing_ = true;  // too many states: the orders one by one after all
      }
      if (order_.empty()) {
        order_ = members_[component_];
        std::sort(order_.begin(), order_.end());
      }
      std::vector<Group>& groups = groups_[component_];
      do {
        if (!goOn(order_.size())) return Status::Paused;
        Judge(opt, groups);
      } while (std::next_permutation(order_.begin(), order_.end()));
      order_.clear();
      if (groups.empty()) return Status::Failed;
    }
    return Status::Done;
  }

  // The components, each its slots in rising order; and for each its groups (after Done).
  const std::vector<std::vector<int>>& members() const { return members_; }
  const std::vector<std::vector<Group>>& groups() const { return groups_; }

 private:
  // The current component's groups by ActingSets; its members are in rising slot order, so
  // member i is members_[component_][i].
  template <class OptAt, class GoOn>
  ActingSets::Status CountActingSets(const OptAt& opt, const GoOn& goOn) {
    const std::vector<int>& members = members_[component_];
    if (!counting_) {
      counting_ = true;
      for (size_t i = 0; i < members.size(); ++i) position_[size_t(members[i])] = i;
      std::vector<std::uint32_t> struckBy(members.size(), 0);
      std::uint32_t harmful = 0;
      for (size_t i = 0; i < members.size(); ++i) {
        for (int j : adj_[size_t(members[i])]) struckBy[position_[size_t(j)]] |= std::uint32_t(1) << i;
        if (opt(members[i]).hitsCitizen) harmful |= std::uint32_t(1) << i;
      }
      sets_.Begin(std::move(struckBy), harmful);
    }
    const ActingSets::Status status = sets_.Run([&goOn] { return goOn(size_t(1)); });
    if (status != ActingSets::Status::Done) return status;
    for (const ActingSets::Set& set : sets_.sets()) {
      Group g;
      g.orders = set.orders;
      for (size_t i = 0; i < members.size(); ++i)
        if (set.acting >> i & 1u) g.acting |= std::uint32_t(1) << members[i];
      for (int i : set.order) g.order.push_back(members[size_t(i)]);
      groups_[component_].push_back(std::move(g));
    }
    return status;
  }

  // Which heroes act in the current order, added to the component's groups when no acting
  // hero strikes a villager.
  template <class OptAt>
  void Judge(const OptAt& opt, std::vector<Group>& groups) {
    for (size_t pos = 0; pos < order_.size(); ++pos) position_[size_t(order_[pos])] = pos;
    std::uint32_t stunned = 0, acting = 0;
    for (size_t pos = 0; pos < order_.size(); ++pos) {
      const int s = order_[pos];
      if (stunned >> s & 1u) continue;
      acting |= std::uint32_t(1) << s;
      for (int j : adj_[size_t(s)])
        if (position_[size_t(j)] > pos) stunned |= std::uint32_t(1) << j;
    }
    for (int s : order_)
      if ((acting >> s & 1u) && opt(s).hitsCitizen) return;
    auto it = std::find_if(groups.begin(), groups.end(), [acting](const Group& g) { return g.acting == acting; });
    if (it == groups.end()) groups.push_back({acting, 1, order_});
    else it->orders = SaturatingCount::Add(it->orders, 1);
  }

  std::vector<std::vector<int>> adj_;  // per slot: the slots whose cells it strikes
  std::vector<std::vector<int>> members_;
  std::vector<std::vector<Group>> groups_;
  std::vector<size_t> position_;  // per slot: its place in order_
  size_t component_ = 0;          // the component being listed
  std::vector<int> order_;        // its next order to judge; empty before its first
  ActingSets sets_;               // its count by acting sets, while counting_
  bool counting_ = false, listing_ = false;
};

}  // namespace gg::rules
