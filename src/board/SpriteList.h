// A list of pictures a template hands to every copy of itself (a tile's ground pictures, its
// overlay picture per preview count). Copies share one list, so copying a tile template
// thousands of times for a large board copies no pictures; a copy whose list is changed gets
// a list of its own first. Reads like a vector of sprites.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Sprite.h"

namespace gg {

class SpriteList {
 public:
  SpriteList() = default;
  SpriteList(std::vector<Sprite> sprites)  // NOLINT: implicit, like assigning a vector
      : list_(std::make_shared<std::vector<Sprite>>(std::move(sprites))) {}
  SpriteList(std::initializer_list<Sprite> sprites) : SpriteList(std::vector<Sprite>(sprites)) {}

  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  const Sprite& operator[](size_t i) const { return (*list_)[i]; }
  const Sprite& front() const { return list_->front(); }
  const Sprite* begin() const { return list_ ? list_->data() : nullptr; }
  const Sprite* end() const { return list_ ? list_->data() + list_->size() : nullptr; }

  void push_back(Sprite sprite) { Own().push_back(std::move(sprite)); }
  void resize(size_t n) { Own().resize(n); }

 private:
  std::vector<Sprite>& Own() {
    if (!list_) list_ = std::make_shared<std::vector<Sprite>>();
    else if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Sprite>>(*list_);
    return *list_;
  }

  std::shared_ptr<std::vector<Sprite>> list_;
};

}  // namespace gg
