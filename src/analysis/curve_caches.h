#pragma once
// Caches of computed curves kept by every test.
//
// TDimlessList holds dimensionless type curves keyed by the method, its
// dimensionless parameter values, the derivative flag and the time grid.
// TBufferList holds drawdown curves keyed by a 16-byte digest. Both keep at
// most 50 items, newest first; a new item goes to the front and pushes out the
// oldest. A hit does not reorder the list.
#include <Eigen/Core>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class TMethod;

using TCurveMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using TDigest = std::array<std::uint8_t, 16>;

constexpr int MaxDimlessBufferItems = 50;
constexpr int MaxBufferItems = 50;

// One cached dimensionless type curve: column 0 the dimensionless times,
// column 1 the dimensionless drawdowns, column 2 the derivative when computed.
class TDimlessBufferItem {
public:
    TDimlessBufferItem(const TMethod *method, std::vector<double> params, TCurveMatrix data,
                       bool withDerivation);

    // True for the same method object and derivative flag, equal parameter
    // values and the same time grid (column 0, every row). Doubles compare
    // exactly, so a NaN never matches.
    bool IsSame(const TMethod *method, const std::vector<double> &params, const TCurveMatrix &data,
                bool withDerivation) const;

    const TMethod *M;
    std::vector<double> MParams;
    TCurveMatrix Data;
    bool WithDerivation;
};

class TDimlessList {
public:
    // The cached curve of the first item (from the front) that matches, or
    // nullptr. `data` holds the wanted times in column 0. The pointer stays
    // valid until the next Add.
    const TCurveMatrix *GetData(const TMethod *method, const std::vector<double> &params,
                                const TCurveMatrix &data, bool withDerivation) const;
    // Inserts a copy of a computed curve at the front and drops the oldest
    // item beyond the capacity.
    void Add(const TMethod *method, const std::vector<double> &params, const TCurveMatrix &data,
             bool withDerivation);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TDimlessBufferItem &Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Clear() { FItems.clear(); }

private:
    std::deque<std::unique_ptr<TDimlessBufferItem>> FItems;
};

// One cached drawdown curve with the digest of its inputs.
class TBufferItem {
public:
    TBufferItem(const TDigest &digest, TCurveMatrix data);
    bool IsSame(const TDigest &digest) const { return Digest == digest; }

    TCurveMatrix Data;
    TDigest Digest;
};

class TBufferList {
public:
    // The cached curve of the first item with an equal digest, or nullptr.
    const TCurveMatrix *GetData(const TDigest &digest) const;
    void Add(const TDigest &digest, const TCurveMatrix &data);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TBufferItem &Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Clear() { FItems.clear(); }

private:
    std::deque<std::unique_ptr<TBufferItem>> FItems;
};
