#pragma once
// Told by the store screen when it opens, when a dragon is bought and when it
// closes (the repository, the merchants, the hero and the speech bubble listen).
class IStoreScreenReporter {
public:
    virtual ~IStoreScreenReporter() = default;
    virtual void OnHideStore() = 0;
    virtual void OnShowStore() = 0;
    virtual void OnBuy() = 0;
};
