// Feeds arbitrary bytes to the stored list's decoder. Besides crashes and sanitizer reports
// it checks that whatever decodes also encodes, and reads back equal.
#include "Models/ListEquality.h"
#include "Models/RecordJson.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Aborts on a mismatch, because a fuzzer records a crash together with the input that caused it.
template <typename T>
void checkRoundTrip(const T &decoded)
{
    const auto encoded = RecordJson::encode(decoded);
    if (!encoded) {
        std::fputs("a decoded value failed to encode\n", stderr);
        std::abort();
    }
    const auto again = RecordJson::decode<T>(*encoded);
    bool equal = false;
    // The branch is chosen at compile time: types with size(), the lists, are compared through
    // elementsEqual(), others with ==. Testing `again` first keeps a failed second decode from
    // being dereferenced.
    if constexpr (requires { decoded.size(); })
        equal = again && elementsEqual(*again, decoded);
    else
        equal = again && *again == decoded;
    if (!equal) {
        std::fprintf(stderr, "round trip changed the value:\n%.*s\n", int(encoded->size()),
                     encoded->constData());
        std::abort();
    }
}

template <typename T>
void decodeAs(QByteArrayView bytes)
{
    // Input that does not decode is a normal outcome and ends here quietly.
    if (const auto decoded = RecordJson::decode<T>(bytes))
        checkRoundTrip(*decoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A view of the fuzzer's buffer, valid only during this call. The same bytes are then tried as
    // each type in turn.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    decodeAs<QList<ProjectItem>>(bytes);
    decodeAs<ProjectItem>(bytes);
    decodeAs<OverlayItem>(bytes);
    decodeAs<ColorGradingModel>(bytes);
    decodeAs<QList<TemplateModel>>(bytes);
    return 0;
}
