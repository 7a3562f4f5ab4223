/*
 * Finds and stores computed curves in two bounded lists, one compared by full inputs and one by
 * digest. GetData only searches and returns a pointer into the list; on a miss nothing is stored
 * until Add is called with the finished curve. Add does not look for an equal item, so a duplicate
 * is kept and the newer one is found first.
 */
#include "analysis/curve_caches.h"

#include <utility>

TDimlessBufferItem::TDimlessBufferItem(const TMethod *method, std::vector<double> params,
                                       TCurveMatrix data, bool withDerivation)
    : M(method), MParams(std::move(params)), Data(std::move(data)), WithDerivation(withDerivation)
{
}

bool TDimlessBufferItem::IsSame(const TMethod *method, const std::vector<double> &params,
                                const TCurveMatrix &data, bool withDerivation) const
{
    if (method != M || withDerivation != WithDerivation || params.size() != MParams.size())
        return false;
    // Only the row count and column 0 are compared. The caller's matrix may thus lack the result
    // columns or hold other values in them.
    if (data.rows() != Data.rows())
        return false;
    if (data.rows() > 0) {
        // The whole time grid must match: curves that share only their end
        // points are different curves.
        if (data.cols() < 1 || Data.cols() < 1)
            return false;
        for (Eigen::Index r = 0; r < data.rows(); ++r)
            if (!(data(r, 0) == Data(r, 0)))
                return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i)
        if (!(params[i] == MParams[i]))
            return false;
    return true;
}

const TCurveMatrix *TDimlessList::GetData(const TMethod *method, const std::vector<double> &params,
                                          const TCurveMatrix &data, bool withDerivation) const
{
    for (const auto &item : FItems)
        if (item->IsSame(method, params, data, withDerivation))
            return &item->Data;
    return nullptr;
}

void TDimlessList::Add(const TMethod *method, const std::vector<double> &params,
                       const TCurveMatrix &data, bool withDerivation)
{
    FItems.push_front(std::make_unique<TDimlessBufferItem>(method, params, data, withDerivation));
    // Dropping an item destroys its curve, which invalidates pointers to it from GetData. Adding a
    // 51st curve removes the one added first.
    while (FItems.size() > static_cast<std::size_t>(MaxDimlessBufferItems))
        FItems.pop_back();
}

TBufferItem::TBufferItem(const TDigest &digest, TCurveMatrix data)
    : Data(std::move(data)), Digest(digest)
{
}

const TCurveMatrix *TBufferList::GetData(const TDigest &digest) const
{
    for (const auto &item : FItems)
        if (item->IsSame(digest))
            return &item->Data;
    return nullptr;
}

void TBufferList::Add(const TDigest &digest, const TCurveMatrix &data)
{
    FItems.push_front(std::make_unique<TBufferItem>(digest, data));
    while (FItems.size() > static_cast<std::size_t>(MaxBufferItems))
        FItems.pop_back();
}
