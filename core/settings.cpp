/*
 * Reads and writes the user's options in one fixed application and section of the settings store.
 * kOptions pairs each CSettings::Option with its stored name, kind, default and range. The
 * constructor reads them all through readOption and Save writes them all back in that same order.
 * The free reader functions never raise on bad stored data: a blank value or one that does not
 * convert falls back to the caller's default.
 */
#include "core/settings.h"

#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

#include <algorithm>

namespace core {

namespace {

struct OptionSpec {
    const char16_t* key;  // name of the stored value
    // A Boolean is read as 0 or 1. A number is read bounded to low..high, and Save writes it as a
    // 16-bit integer.
    bool boolean;         // Boolean, else 16-bit integer
    int byDefault;
    // Only numbers use the range; Booleans keep the unused 0..1.
    int low = 0, high = 1;  // a number's range
};

// In the order of CSettings::Option.
constexpr std::array<OptionSpec, CSettings::kOptionCount> kOptions{{
    {u"CompactOnExit", true, 1},
    {u"BackupAtStart", true, 0},
    {u"SaveFormLayout", true, 1},
    {u"Readpagenumber", false, 2, kReadCountMin, kReadCountMax},
    {u"Readloopnumber", false, 1, kReadCountMin, kReadCountMax},
    {u"Readpageloopnum", false, 1, kReadCountMin, kReadCountMax},
    {u"Readvelocityvalue", false, 1, kReadSpeedMin, kReadSpeedMax},
}};

QString app() { return QString::fromUtf16(kSettingsApp); }
QString section() { return QString::fromUtf16(kSettingsSection); }

// The stored value of `option`; its default when it is absent or does not convert.
int readOption(const OptionSpec& option) {
    const QString key = QString::fromUtf16(option.key);
    if (option.boolean) return settingBool(key, option.byDefault != 0) ? 1 : 0;
    // An out-of-range stored value is bounded, not replaced by the default.
    return settingInRange(key, option.byDefault, option.low, option.high);
}

// `stored` converted by `convert`; `byDefault` when it is absent, empty or does not convert.
template <class T, class Convert>
T convertedOr(const QString& stored, T byDefault, Convert convert) {
    // Whitespace-only counts as absent.
    if (stored.trimmed().isEmpty()) return byDefault;
    try {
        // Only a vb::Error from the conversion gives the default; any other exception reaches the
        // caller.
        return convert(vb::Variant(stored));
    } catch (const vb::Error&) {
        return byDefault;
    }
}

}  // namespace

QString settingText(const QString& key, const QString& byDefault) {
    return registry::GetSetting(app(), section(), key, byDefault);
}

double settingNumber(const QString& key, double byDefault) {
    return convertedOr(settingText(key), byDefault, [](const vb::Variant& v) {
        // Non-numeric text such as "abc" raises a type mismatch, which convertedOr turns into the
        // default.
        if (!v.isNumeric()) vb::raise(vb::kTypeMismatch);
        return v.toDouble();
    });
}

bool settingBool(const QString& key, bool byDefault) {
    return convertedOr(settingText(key), byDefault, [](const vb::Variant& v) { return v.toBool(); });
}

int settingInRange(const QString& key, int byDefault, int low, int high) {
    // A stored 150 with range 1..99 becomes 99. A stored 2.5 reaches toInt, which rounds half to
    // even, giving 2.
    const double value = settingNumber(key, byDefault);
    try {
        return vb::Variant(std::clamp(value, static_cast<double>(low), static_cast<double>(high))).toInt();
    } catch (const vb::Error&) {
        return byDefault;  // not a number at all (NaN)
    }
}

void saveSetting(const QString& key, const vb::Variant& value) { registry::SaveSetting(app(), section(), key, value); }

CSettings::CSettings() {
    // Index i of values_ matches kOptions[i] because both follow the Option order.
    for (int i = 0; i < kOptionCount; ++i) values_[i] = readOption(kOptions[i]);
}

CSettings::~CSettings() {
    // Errors from the store are dropped here, so destroying the object never raises.
    try {
        Save();
    } catch (const vb::Error&) {
    }
}

void CSettings::Save() const {
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionSpec& option = kOptions[i];
        // Booleans are stored as Booleans, and numbers as 16-bit integers.
        const vb::Variant value = option.boolean ? vb::Variant(values_[i] != 0)
                                                 : vb::Variant(static_cast<int16_t>(values_[i]));
        registry::SaveSetting(app(), section(), QString::fromUtf16(option.key), value);
    }
}

}  // namespace core
