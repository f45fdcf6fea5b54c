#include "app/NumberFormat.h"

#include <cstdio>
#include <cstring>

namespace {

// Negative amounts (no screen shows one) keep their sign in front of the same notation.
long long clampShown(long long amount) {
    if (amount >= kLargestShownAmount) {
        return kLargestShownAmount;
    }
    if (amount <= -kLargestShownAmount) {
        return -kLargestShownAmount;
    }
    return amount;
}

}  // namespace

int Get_CommaNumber(long long amount, char* out) {
    const long long shown = clampShown(amount);
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%lld", shown < 0 ? -shown : shown);
    int written = 0;
    if (shown < 0) {
        out[written++] = '-';
    }
    const int firstGroup = count % 3 == 0 ? 3 : count % 3;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (i - firstGroup) % 3 == 0) {
            out[written++] = ',';
        }
        out[written++] = digits[i];
    }
    out[written] = '\0';
    return written;
}

int Get_UnitNumber(long long amount, char* out) {
    const long long shown = clampShown(amount);
    const long long size = shown < 0 ? -shown : shown;
    int digitCount = 1;
    for (long long rest = size; rest >= 10; rest /= 10) {
        ++digitCount;
    }
    char text[20] = {};
    if (digitCount <= 3) {
        std::snprintf(text, sizeof text, "%lld", shown);
    } else if (digitCount <= 6) {
        std::snprintf(text, sizeof text, "%lldK", shown / 1000);
    } else if (digitCount <= 9) {
        std::snprintf(text, sizeof text, "%lldM", shown / 1000000);
    } else {
        std::snprintf(text, sizeof text, "%lldB", shown / 1000000000);
    }
    std::memcpy(out, text, sizeof text);
    return 0;
}
