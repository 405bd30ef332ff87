#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace purrnal {

/// Sits on a screen cat's invisible button and carries its record: the body, the name, the nickname,
/// the type, the current level and the journal index.
class CatButtonControl : public Cloneable<CatButtonControl> {
public:
    NodeRef myCat;
    std::string name;
    std::string Nickname;
    std::string type;
    int level = 1;
    int CatIndex = 0;

    /// The button's click: opens the cat panel on this cat.
    void catButtonDown();
    void visitRefs(const RefVisitor& visit) override { visit(myCat); }
};

} // namespace purrnal
