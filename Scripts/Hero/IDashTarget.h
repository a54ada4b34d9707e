#pragma once
// A dash target, as the dash-target finder switches it off once the hero has dashed to it.
class IDashTarget {
public:
    virtual ~IDashTarget() = default;
    virtual void Desactivate() = 0;
};
