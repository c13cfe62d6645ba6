#include "strategy/expected_score_map.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "strategy/fft_plan.h"

// The score grid averaged down by `factor`, cut to the square of cells that score, and its
// transform at one size.
struct ExpectedScoreMap::Spectrum {
    int factor = 1;
    int fftSize = 0;
    int first = 0;   // the first scoring coarse cell on both axes
    int length = 0;  // scoring coarse cells on each axis
    std::unique_ptr<FftPlan> plan;
    std::vector<float> data;
};

namespace {

// How far (in cells, either way) the error's density is not negligible: seven standard
// deviations leave less than 1e-10 of it.
double reach(double varianceX, double varianceY)
{
    return 7.0 * std::sqrt(std::max(varianceX, varianceY)) + 1.0;
}

}  // namespace

ExpectedScoreMap::ExpectedScoreMap(ScoreGrid grid)
    : grid_(std::move(grid)), values_(grid_.values().size(), 0.0f)
{
}

ExpectedScoreMap::~ExpectedScoreMap() = default;
ExpectedScoreMap::ExpectedScoreMap(ExpectedScoreMap&&) noexcept = default;
ExpectedScoreMap& ExpectedScoreMap::operator=(ExpectedScoreMap&&) noexcept = default;

const ExpectedScoreMap::Spectrum& ExpectedScoreMap::spectrumFor(int factor, int fftSize)
{
    for (const auto& s : spectra_)
        if (s->factor == factor && s->fftSize == fftSize)
            return *s;
    // A handful of sizes at most occur for one grid; keep the last few.
    if (spectra_.size() >= 3)
        spectra_.erase(spectra_.begin());
    auto s = std::make_unique<Spectrum>();
    s->factor = factor;
    s->fftSize = fftSize;
    s->first = grid_.supportFirst() / factor;
    s->length = std::max(0, grid_.supportLast() / factor - s->first + 1);
    s->plan = std::make_unique<FftPlan>(fftSize);
    s->data.assign(2 * static_cast<size_t>(fftSize) * fftSize, 0.0f);
    const int n = grid_.size();
    const double cellShare = 1.0 / (factor * factor);
    for (int j = 0; j < s->length; ++j) {
        for (int i = 0; i < s->length; ++i) {
            double sum = 0.0;
            for (int b = 0; b < factor; ++b) {
                for (int a = 0; a < factor; ++a) {
                    const int x = (s->first + i) * factor + a;
                    const int y = (s->first + j) * factor + b;
                    if (x < n && y < n)
                        sum += grid_.value(x, y);
                }
            }
            s->data[2 * (static_cast<size_t>(j) * fftSize + i)] = static_cast<float>(sum * cellShare);
        }
    }
    std::vector<bool> rows(fftSize, false);
    std::fill(rows.begin(), rows.begin() + std::min(s->length, fftSize), true);
    s->plan->forward2d(s->data.data(), rows);
    spectra_.push_back(std::move(s));
    return *spectra_.back();
}

void ExpectedScoreMap::compute(const Covariance& error, Point2 bias)
{
    const int n = grid_.size();
    const double h = grid_.cellSize();
    if (n == 0 || grid_.supportLast() < 0) {
        std::fill(values_.begin(), values_.end(), 0.0f);
        best_ = {grid_.pointOf(n / 2, n / 2), 0.0};
        return;
    }

    // Pick the finest averaging whose transform fits. A dart's offset from its aim, in
    // coarse cells, runs over `needed`; the transform holds it exactly when it is no longer
    // than the transform, and otherwise still when the density is negligible wherever one
    // offset is taken for another a whole transform size away.
    int factor = 1;
    {
        // A spread of many cells gains nothing from the finest grid: average down while it
        // stays at least MIN_SPREAD_CELLS coarse cells wide (the error of averaging is of the
        // order of (factor / spread)^2 / 24 of the map's curvature).
        const double xx = error.xx / (h * h);
        const double yy = error.yy / (h * h);
        const double xy = error.xy / (h * h);
        const double leastVariance =
            (xx + yy) / 2.0 - std::sqrt(std::max(0.0, (xx - yy) * (xx - yy) / 4.0 + xy * xy));
        const double leastSpread = std::sqrt(std::max(0.0, leastVariance));
        while (factor < MAX_AVERAGING && leastSpread / (2 * factor) >= MIN_SPREAD_CELLS)
            factor *= 2;
    }
    int fftSize = 0;
    bool exact = false;
    bool wrapOk = false;
    for (;; factor *= 2) {
        const int coarseN = (n + factor - 1) / factor;
        const int first = grid_.supportFirst() / factor;
        const int length = grid_.supportLast() / factor - first + 1;
        // Aims one coarse cell beyond each edge, so that the fine cells interpolate.
        const int aimLo = factor == 1 ? 0 : -1;
        const int aimHi = factor == 1 ? coarseN - 1 : coarseN;
        const double lo = aimLo - first - (length - 1);
        const double hi = aimHi - first;
        const double hc = h * factor;
        const double meanOffset = -std::max(std::fabs(bias.x), std::fabs(bias.y)) / hc;
        const double r = reach(error.xx / (hc * hc), error.yy / (hc * hc));
        fftSize = FftPlan::nextPowerOfTwo(std::max(aimHi - aimLo + 1, length));
        while (fftSize <= MAX_FFT_SIZE) {
            exact = hi - lo + 1 <= fftSize;
            const double farthest = std::max(std::fabs(lo), std::fabs(hi)) + std::fabs(meanOffset);
            wrapOk = r <= fftSize / 2.0 && farthest + r <= fftSize;
            if (exact || wrapOk)
                break;
            fftSize *= 2;
        }
        if (fftSize <= MAX_FFT_SIZE || factor >= 64)
            break;
    }
    lastFftSize_ = fftSize;
    lastFactor_ = factor;

    const Spectrum& score = spectrumFor(factor, fftSize);
    const int m = fftSize;
    const int coarseN = (n + factor - 1) / factor;
    const int aimLo = factor == 1 ? 0 : -1;
    const int aimHi = factor == 1 ? coarseN - 1 : coarseN;
    const int first = score.first;
    const int length = score.length;
    const double hc = h * factor;

    // The error in coarse cells, kept from collapsing onto a point (a zero spread is a
    // dart that lands on its aim: the nearest cell takes all of it).
    double sxx = error.xx / (hc * hc);
    double sxy = error.xy / (hc * hc);
    double syy = error.yy / (hc * hc);
    const double trace = sxx + syy;
    const double gap = std::sqrt(std::max(0.0, (sxx - syy) * (sxx - syy) / 4.0 + sxy * sxy));
    const double smallest = trace / 2.0 - gap;
    if (smallest < 0.01) {
        sxx += 0.01 - smallest;
        syy += 0.01 - smallest;
    }
    const double det = sxx * syy - sxy * sxy;
    const double ixx = syy / det;
    const double iyy = sxx / det;
    const double ixy = -sxy / det;
    const double bx = bias.x / hc;
    const double by = bias.y / hc;
    auto density = [&](double ex, double ey) {
        const double dx = ex - bx;
        const double dy = ey - by;
        return std::exp(-0.5 * (ixx * dx * dx + 2.0 * ixy * dx * dy + iyy * dy * dy));
    };
    // The density's sum over the lattice of cells; for a spread of a cell or more it is the
    // continuous one, 2 pi sqrt(det), to many digits.
    double total = 2.0 * M_PI * std::sqrt(det);
    if (smallest < 1.0) {
        total = 0.0;
        const int rx = static_cast<int>(std::ceil(8.0 * std::sqrt(sxx))) + 1;
        const int ry = static_cast<int>(std::ceil(8.0 * std::sqrt(syy))) + 1;
        const int cx = static_cast<int>(std::lround(bx));
        const int cy = static_cast<int>(std::lround(by));
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x)
                total += density(x, y);
    }

    // The output index t holds aim a = t + first: the value there is the sum over scoring
    // cells q of score(q) * density(q + first - a), a convolution with kernel(o) = density(-o).
    work_.assign(2 * static_cast<size_t>(m) * m, 0.0f);
    std::vector<bool> spectrumRows;
    if (wrapOk && smallest >= 4.0)
        spectrumRows = analyticKernelSpectrum(sxx, sxy, syy, bx, by, smallest, m);
    else
        sampledKernelSpectrum(density, total, bx, by, sxx, syy, exact, aimLo - first - (length - 1),
                              aimHi - first, *score.plan);

    // The product of the two spectra; rows where the kernel's is zero stay zero.
    for (int row = 0; row < m; ++row) {
        if (!spectrumRows.empty() && !spectrumRows[row])
            continue;
        const size_t end = 2 * (static_cast<size_t>(row) + 1) * m;
        for (size_t k = 2 * static_cast<size_t>(row) * m; k < end; k += 2) {
            const float ar = work_[k];
            const float ai = work_[k + 1];
            const float br = score.data[k];
            const float bi = score.data[k + 1];
            work_[k] = ar * br - ai * bi;
            work_[k + 1] = ar * bi + ai * br;
        }
    }

    std::vector<bool> wanted(m, false);
    for (int a = aimLo; a <= aimHi; ++a)
        wanted[(((a - first) % m) + m) % m] = true;
    score.plan->inverse2d(work_.data(), spectrumRows, wanted);

    auto coarseValue = [&](int ai, int aj) {
        const int ti = (((ai - first) % m) + m) % m;
        const int tj = (((aj - first) % m) + m) % m;
        return work_[2 * (static_cast<size_t>(tj) * m + ti)];
    };
    if (factor == 1) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                values_[static_cast<size_t>(j) * n + i] = coarseValue(i, j);
    } else {
        // Coarse cell c's middle is fine cell c * factor + (factor - 1) / 2.
        const double shift = (factor - 1) / 2.0;
        for (int j = 0; j < n; ++j) {
            const double cy = (j - shift) / factor;
            const int y0 = static_cast<int>(std::floor(cy));
            const double fy = cy - y0;
            for (int i = 0; i < n; ++i) {
                const double cx = (i - shift) / factor;
                const int x0 = static_cast<int>(std::floor(cx));
                const double fx = cx - x0;
                const double top = coarseValue(x0, y0) * (1 - fx) + coarseValue(x0 + 1, y0) * fx;
                const double bottom =
                    coarseValue(x0, y0 + 1) * (1 - fx) + coarseValue(x0 + 1, y0 + 1) * fx;
                values_[static_cast<size_t>(j) * n + i] = static_cast<float>(top * (1 - fy) + bottom * fy);
            }
        }
    }

    size_t bestIndex = 0;
    for (size_t k = 1; k < values_.size(); ++k)
        if (values_[k] > values_[bestIndex])
            bestIndex = k;
    best_.point = grid_.pointOf(static_cast<double>(bestIndex % n), static_cast<double>(bestIndex / n));
    best_.value = values_[bestIndex];
}

double ExpectedScoreMap::valueAt(Point2 point) const
{
    const int n = grid_.size();
    if (n == 0)
        return 0.0;
    const Point2 origin = grid_.pointOf(0, 0);
    const double h = grid_.cellSize();
    const double ci = std::clamp((point.x - origin.x) / h, 0.0, n - 1.0);
    const double cj = std::clamp((point.y - origin.y) / h, 0.0, n - 1.0);
    const int i0 = std::min(static_cast<int>(ci), n - 2 < 0 ? 0 : n - 2);
    const int j0 = std::min(static_cast<int>(cj), n - 2 < 0 ? 0 : n - 2);
    const int i1 = std::min(i0 + 1, n - 1);
    const int j1 = std::min(j0 + 1, n - 1);
    const double fx = ci - i0;
    const double fy = cj - j0;
    const double top = cell(i0, j0) * (1 - fx) + cell(i1, j0) * fx;
    const double bottom = cell(i0, j1) * (1 - fx) + cell(i1, j1) * fx;
    return top * (1 - fy) + bottom * fy;
}

std::vector<bool> ExpectedScoreMap::analyticKernelSpectrum(double sxx, double sxy, double syy, double bx,
                                                           double by, double smallest, int m)
{
    // The transform of a normal density sampled a cell apart is the continuous one,
    // exp(-2 pi^2 f'Sf) turned by the mean's phase, to within exp(-2 pi^2 smallest / 4)
    // (smallest: the least variance, in cells squared): below 1e-8 from two cells of spread.
    // So no kernel is sampled nor transformed, and the rows where its transform has died out
    // are skipped by the inverse transform as well. It repeats every transform width, which
    // the choice of size has made harmless.
    std::vector<bool> rows(m, false);
    std::vector<double> f(m);
    std::vector<float> phaseX(2 * m), phaseY(2 * m);
    for (int k = 0; k < m; ++k) {
        f[k] = (k < m / 2 ? k : k - m) / static_cast<double>(m);
        // kernel(o) = density(-o) has mean -b: exp(-2 pi i f (-b)).
        phaseX[2 * k] = static_cast<float>(std::cos(2.0 * M_PI * f[k] * bx));
        phaseX[2 * k + 1] = static_cast<float>(std::sin(2.0 * M_PI * f[k] * bx));
        phaseY[2 * k] = static_cast<float>(std::cos(2.0 * M_PI * f[k] * by));
        phaseY[2 * k + 1] = static_cast<float>(std::sin(2.0 * M_PI * f[k] * by));
    }
    const double scale = 1.0 / (static_cast<double>(m) * m);  // the inverse is unscaled
    const double negligible = 30.0;                              // exp(-30) < 1e-13
    const double limit = std::sqrt(negligible / (2.0 * M_PI * M_PI * smallest));
    for (int kx = 0; kx < m; ++kx) {
        const double fx = f[kx];
        if (std::fabs(fx) > limit)
            continue;
        float* out = work_.data() + 2 * static_cast<size_t>(kx) * m;
        for (int ky = 0; ky < m; ++ky) {
            const double fy = f[ky];
            if (std::fabs(fy) > limit)
                continue;
            const double q = 2.0 * M_PI * M_PI * (sxx * fx * fx + 2.0 * sxy * fx * fy + syy * fy * fy);
            if (q > negligible)
                continue;
            const float amplitude = static_cast<float>(std::exp(-q) * scale);
            const float pr = phaseX[2 * kx] * phaseY[2 * ky] - phaseX[2 * kx + 1] * phaseY[2 * ky + 1];
            const float pi = phaseX[2 * kx] * phaseY[2 * ky + 1] + phaseX[2 * kx + 1] * phaseY[2 * ky];
            out[2 * ky] = amplitude * pr;
            out[2 * ky + 1] = amplitude * pi;
            rows[kx] = true;
        }
    }
    return rows;
}

void ExpectedScoreMap::sampledKernelSpectrum(const std::function<double(double, double)>& density,
                                             double total, double bx, double by, double sxx, double syy,
                                             bool exact, int offLo, int offHi, const FftPlan& plan)
{
    // The kernel sampled at every offset that a dart can need: exactly the needed ones when
    // the transform holds them all, else a transform's width around its mean.
    const int m = plan.size();
    const int windowLoX = exact ? offLo : static_cast<int>(std::lround(-bx)) - m / 2;
    const int windowLoY = exact ? offLo : static_cast<int>(std::lround(-by)) - m / 2;
    const int windowHiX = exact ? offHi : windowLoX + m - 1;
    const int windowHiY = exact ? offHi : windowLoY + m - 1;
    const double scale = 1.0 / (total * m * m);  // the inverse transform is unscaled
    std::vector<bool> rows(m, false);
    const double rx = reach(sxx, 0.0);
    const double ry = reach(0.0, syy);
    for (int oy = windowLoY; oy <= windowHiY; ++oy) {
        if (std::fabs(-oy - by) > ry)
            continue;
        const int row = ((oy % m) + m) % m;
        rows[row] = true;
        float* out = work_.data() + 2 * static_cast<size_t>(row) * m;
        for (int ox = windowLoX; ox <= windowHiX; ++ox) {
            if (std::fabs(-ox - bx) > rx)
                continue;
            out[2 * (((ox % m) + m) % m)] = static_cast<float>(density(-ox, -oy) * scale);
        }
    }
    plan.forward2d(work_.data(), rows);
}
