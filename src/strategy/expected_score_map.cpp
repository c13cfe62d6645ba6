#include "strategy/expected_score_map.h"

#include <algorithm>
#include <cmath>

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

// How a compute runs: the averaging factor, the transform size, and whether the transform
// holds every offset a dart can need or only wraps where the density is negligible.
struct ExpectedScoreMap::Sizing {
    int factor = 1;
    int fftSize = 0;
    bool exact = false;
    bool wrapOk = false;
};

// The error in coarse cells, kept from collapsing onto a point (a zero spread is a dart that
// lands on its aim: the nearest cell takes all of it), and its density.
struct ExpectedScoreMap::CoarseError {
    CoarseError(const Covariance& error, Point2 bias, double hc);
    double density(double ex, double ey) const
    {
        const double dx = ex - bx;
        const double dy = ey - by;
        return std::exp(-0.5 * (ixx * dx * dx + 2.0 * ixy * dx * dy + iyy * dy * dy));
    }

    double sxx;  // the covariance, in coarse cells squared, after the floor
    double sxy;
    double syy;
    double bx;  // the mean offset, in coarse cells
    double by;
    double smallest = 0.0;  // the least variance, before the floor
    double ixx = 0.0;       // the covariance's inverse
    double ixy = 0.0;
    double iyy = 0.0;
    double total = 0.0;  // the density's sum over the lattice of cells
};

namespace {

// How far (in cells, either way) the error's density is not negligible: seven standard
// deviations leave less than 1e-10 of it.
double reach(double varianceX, double varianceY)
{
    return 7.0 * std::sqrt(std::max(varianceX, varianceY)) + 1.0;
}

// Where complex number k starts in an interleaved (re, im, ...) array.
size_t realIndex(int k)
{
    return 2 * static_cast<size_t>(k);
}

// work *= spectrum, complex number by number; rows not flagged (when any are) stay zero.
void multiplySpectra(std::vector<float>& work, const std::vector<float>& spectrum,
                     const std::vector<bool>& rows, int m)
{
    for (int row = 0; row < m; ++row) {
        if (!rows.empty() && !rows[row])
            continue;
        const size_t end = 2 * (static_cast<size_t>(row) + 1) * m;
        for (size_t k = 2 * static_cast<size_t>(row) * m; k < end; k += 2) {
            const float ar = work[k];
            const float ai = work[k + 1];
            const float br = spectrum[k];
            const float bi = spectrum[k + 1];
            work[k] = ar * br - ai * bi;
            work[k + 1] = ar * bi + ai * br;
        }
    }
}

}  // namespace

ExpectedScoreMap::CoarseError::CoarseError(const Covariance& error, Point2 bias, double hc)
    : sxx(error.xx / (hc * hc)),
      sxy(error.xy / (hc * hc)),
      syy(error.yy / (hc * hc)),
      bx(bias.x / hc),
      by(bias.y / hc)
{
    const double trace = sxx + syy;
    const double gap = std::sqrt(std::max(0.0, (sxx - syy) * (sxx - syy) / 4.0 + sxy * sxy));
    smallest = trace / 2.0 - gap;
    if (smallest < 0.01) {
        sxx += 0.01 - smallest;
        syy += 0.01 - smallest;
    }
    const double det = sxx * syy - sxy * sxy;
    ixx = syy / det;
    iyy = sxx / det;
    ixy = -sxy / det;
    // For a spread of a cell or more the lattice sum is the continuous one, 2 pi sqrt(det),
    // to many digits.
    total = 2.0 * M_PI * std::sqrt(det);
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
}

ExpectedScoreMap::ExpectedScoreMap(ScoreGrid grid)
    : grid_(std::move(grid)),
      values_(grid_.values().size(), 0.0f)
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
            s->data[2 * (static_cast<size_t>(j) * fftSize + i)] =
                static_cast<float>(sum * cellShare);
        }
    }
    std::vector<bool> rows(fftSize, false);
    std::fill(rows.begin(), rows.begin() + std::min(s->length, fftSize), true);
    s->plan->forward2d(s->data.data(), rows);
    spectra_.push_back(std::move(s));
    return *spectra_.back();
}

ExpectedScoreMap::Sizing ExpectedScoreMap::chooseSizing(const Covariance& error, Point2 bias) const
{
    const int n = grid_.size();
    const double h = grid_.cellSize();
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
    return {factor, fftSize, exact, wrapOk};
}

void ExpectedScoreMap::compute(const Covariance& error, Point2 bias)
{
    const int n = grid_.size();
    if (n == 0 || grid_.supportLast() < 0) {
        std::fill(values_.begin(), values_.end(), 0.0f);
        const int middle = n / 2;
        best_ = {grid_.pointOf(middle, middle), 0.0};
        return;
    }

    const Sizing sizing = chooseSizing(error, bias);
    const int factor = sizing.factor;
    lastFftSize_ = sizing.fftSize;
    lastFactor_ = factor;

    const Spectrum& score = spectrumFor(factor, sizing.fftSize);
    const int m = sizing.fftSize;
    const int coarseN = (n + factor - 1) / factor;
    const int aimLo = factor == 1 ? 0 : -1;
    const int aimHi = factor == 1 ? coarseN - 1 : coarseN;
    const int first = score.first;
    const int length = score.length;
    const CoarseError coarse(error, bias, grid_.cellSize() * factor);

    // The output index t holds aim a = t + first: the value there is the sum over scoring
    // cells q of score(q) * density(q + first - a), a convolution with kernel(o) = density(-o).
    work_.assign(2 * static_cast<size_t>(m) * m, 0.0f);
    std::vector<bool> spectrumRows;
    if (sizing.wrapOk && coarse.smallest >= 4.0)
        spectrumRows = analyticKernelSpectrum(coarse, m);
    else
        sampledKernelSpectrum(coarse, sizing.exact, aimLo - first - (length - 1), aimHi - first,
                              *score.plan);
    multiplySpectra(work_, score.data, spectrumRows, m);

    std::vector<bool> wanted(m, false);
    for (int a = aimLo; a <= aimHi; ++a)
        wanted[(((a - first) % m) + m) % m] = true;
    score.plan->inverse2d(work_.data(), spectrumRows, wanted);
    fillValues(first, m, factor);

    size_t bestIndex = 0;
    for (size_t k = 1; k < values_.size(); ++k)
        if (values_[k] > values_[bestIndex])
            bestIndex = k;
    const size_t bestColumn = bestIndex % n;
    const size_t bestRow = bestIndex / n;
    best_.point = grid_.pointOf(static_cast<double>(bestColumn), static_cast<double>(bestRow));
    best_.value = values_[bestIndex];
}

void ExpectedScoreMap::fillValues(int first, int m, int factor)
{
    const int n = grid_.size();
    auto coarseValue = [&](int ai, int aj) {
        const int ti = (((ai - first) % m) + m) % m;
        const int tj = (((aj - first) % m) + m) % m;
        return work_[2 * (static_cast<size_t>(tj) * m + ti)];
    };
    if (factor == 1) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                values_[static_cast<size_t>(j) * n + i] = coarseValue(i, j);
        return;
    }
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
            values_[static_cast<size_t>(j) * n + i] =
                static_cast<float>(top * (1 - fy) + bottom * fy);
        }
    }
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

std::vector<bool> ExpectedScoreMap::analyticKernelSpectrum(const CoarseError& error, int m)
{
    // The transform of a normal density sampled a cell apart is the continuous one,
    // exp(-2 pi^2 f'Sf) turned by the mean's phase, to within exp(-2 pi^2 smallest / 4)
    // (smallest: the least variance, in cells squared): below 1e-8 from two cells of spread.
    // So no kernel is sampled nor transformed, and the rows where its transform has died out
    // are skipped by the inverse transform as well. It repeats every transform width, which
    // the choice of size has made harmless.
    std::vector<bool> rows(m, false);
    std::vector<double> f(m);
    std::vector<float> phaseX(realIndex(m)), phaseY(realIndex(m));
    for (int k = 0; k < m; ++k) {
        f[k] = (k < m / 2 ? k : k - m) / static_cast<double>(m);
        // kernel(o) = density(-o) has mean -b: exp(-2 pi i f (-b)).
        phaseX[realIndex(k)] = static_cast<float>(std::cos(2.0 * M_PI * f[k] * error.bx));
        phaseX[realIndex(k) + 1] = static_cast<float>(std::sin(2.0 * M_PI * f[k] * error.bx));
        phaseY[realIndex(k)] = static_cast<float>(std::cos(2.0 * M_PI * f[k] * error.by));
        phaseY[realIndex(k) + 1] = static_cast<float>(std::sin(2.0 * M_PI * f[k] * error.by));
    }
    const double scale = 1.0 / (static_cast<double>(m) * m);  // the inverse is unscaled
    const double negligible = 30.0;                           // exp(-30) < 1e-13
    const double limit = std::sqrt(negligible / (2.0 * M_PI * M_PI * error.smallest));
    for (int kx = 0; kx < m; ++kx) {
        const double fx = f[kx];
        if (std::fabs(fx) > limit)
            continue;
        const size_t x = realIndex(kx);
        float* out = work_.data() + x * m;
        for (int ky = 0; ky < m; ++ky) {
            const double fy = f[ky];
            if (std::fabs(fy) > limit)
                continue;
            const double q =
                2.0 * M_PI * M_PI *
                (error.sxx * fx * fx + 2.0 * error.sxy * fx * fy + error.syy * fy * fy);
            if (q > negligible)
                continue;
            const size_t y = realIndex(ky);
            const float amplitude = static_cast<float>(std::exp(-q) * scale);
            const float pr = phaseX[x] * phaseY[y] - phaseX[x + 1] * phaseY[y + 1];
            const float pi = phaseX[x] * phaseY[y + 1] + phaseX[x + 1] * phaseY[y];
            out[y] = amplitude * pr;
            out[y + 1] = amplitude * pi;
            rows[kx] = true;
        }
    }
    return rows;
}

void ExpectedScoreMap::sampledKernelSpectrum(const CoarseError& error, bool exact, int offLo,
                                             int offHi, const FftPlan& plan)
{
    // The kernel sampled at every offset that a dart can need: exactly the needed ones when
    // the transform holds them all, else a transform's width around its mean.
    const int m = plan.size();
    const int windowLoX = exact ? offLo : static_cast<int>(std::lround(-error.bx)) - m / 2;
    const int windowLoY = exact ? offLo : static_cast<int>(std::lround(-error.by)) - m / 2;
    const int windowHiX = exact ? offHi : windowLoX + m - 1;
    const int windowHiY = exact ? offHi : windowLoY + m - 1;
    const double scale = 1.0 / (error.total * m * m);  // the inverse transform is unscaled
    std::vector<bool> rows(m, false);
    const double rx = reach(error.sxx, 0.0);
    const double ry = reach(0.0, error.syy);
    for (int oy = windowLoY; oy <= windowHiY; ++oy) {
        if (std::fabs(-oy - error.by) > ry)
            continue;
        const int row = ((oy % m) + m) % m;
        rows[row] = true;
        float* out = work_.data() + 2 * static_cast<size_t>(row) * m;
        for (int ox = windowLoX; ox <= windowHiX; ++ox) {
            if (std::fabs(-ox - error.bx) > rx)
                continue;
            out[realIndex(((ox % m) + m) % m)] =
                static_cast<float>(error.density(-ox, -oy) * scale);
        }
    }
    plan.forward2d(work_.data(), rows);
}
