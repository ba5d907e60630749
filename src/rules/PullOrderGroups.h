// The pull orders of one set of placed heroes, grouped for the solver: the order matters only
// among heroes that can strike each other (a component of the "strikes the cell of"
// relation): within a component it decides who is stunned before acting; across components
// any interleaving plays the same. For each component this lists the distinct sets of heroes
// that get to act, each with how many orders give it and one of those orders, leaving out
// the sets in which an acting hero strikes a villager. Defined here, inline, because the
// search runs it at every leaf.
#pragma once
#include <algorithm>
#include <numeric>
#include <vector>

#include "rules/HeroOptions.h"

namespace gg::rules {

class PullOrderGroups {
 public:
  struct Group {
    unsigned acting = 0;  // bit s: slot s acts
    long long orders = 0;
    std::vector<int> order;
  };

  // `k` placed heroes (at most 32), slot s's placement `opt(s)`; `heroAt` maps each placed
  // hero's cell to its slot and is cleared again here. Every order tried adds one to *nodes.
  // False when some component has no order that spares the villagers.
  template <class OptAt>
  static bool Build(int k, const OptAt& opt, std::vector<int>& heroAt, long long* nodes,
                    std::vector<std::vector<int>>* membersOut, std::vector<std::vector<Group>>* groupsOut) {
    std::vector<std::vector<int>>& members = *membersOut;
    std::vector<std::vector<Group>>& groups = *groupsOut;
  std::vector<std::vector<int>> adj(static_cast<size_t>(k));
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
        adj[size_t(s)].push_back(j);
        comp[size_t(find(s))] = find(j);
      }
    }
  for (int s = 0; s < k; ++s) heroAt[size_t(opt(s).cellIndex)] = -1;
  members.clear();
  {
    std::vector<int> index(static_cast<size_t>(k), -1);
    for (int s = 0; s < k; ++s) {
      const int r = find(s);
      if (index[size_t(r)] < 0) {
        index[size_t(r)] = int(members.size());
        members.emplace_back();
      }
      members[size_t(index[size_t(r)])].push_back(s);
    }
  }
  groups.assign(members.size(), {});
  for (size_t c = 0; c < members.size(); ++c) {
    std::vector<int> order = members[c];
    std::sort(order.begin(), order.end());
    do {
      ++*nodes;
      unsigned stunned = 0, acting = 0;
      for (size_t pos = 0; pos < order.size(); ++pos) {
        const int s = order[pos];
        if (stunned >> s & 1u) continue;
        acting |= 1u << s;
        for (int j : adj[size_t(s)]) {
          const size_t at = size_t(std::find(order.begin(), order.end(), j) - order.begin());
          if (at > pos) stunned |= 1u << j;
        }
      }
      bool harmless = true;
      for (int s : order)
        if ((acting >> s & 1u) && opt(s).hitsCitizen) harmless = false;
      if (!harmless) continue;
      auto it = std::find_if(groups[c].begin(), groups[c].end(), [acting](const Group& g) { return g.acting == acting; });
      if (it == groups[c].end()) groups[c].push_back({acting, 1, order});
      else ++it->orders;
    } while (std::next_permutation(order.begin(), order.end()));
    if (groups[c].empty()) return false;  // every order of this component strikes a villager
  }
    return true;
  }
};

}  // namespace gg::rules
