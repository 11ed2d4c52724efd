/*
 * Finds filters by name and keeps their inputs until outputImage() builds a recipe from them; no
 * pixels are touched. Setting a key again replaces its value, and the inputs are read afresh on
 * each outputImage() call.
 */
#include "ImageFilter.h"

namespace {

class BlendWithMaskFilter final : public ImageFilter
{
public:
    BlendWithMaskFilter() : ImageFilter(QStringLiteral("CIBlendWithMask")) {}

    std::optional<FilterImage> outputImage() const override
    {
        const auto image = value(InputKey::image);
        const auto mask = value(InputKey::maskImage);
        if (!image || !mask)
            return std::nullopt;
        // The background is optional: without one the blend lies over the empty image, the only
        // background RenderContext accepts.
        return FilterImage::blendWithMask(*image, value(InputKey::backgroundImage).value_or(FilterImage()),
                                          *mask);
    }
};

}

std::unique_ptr<ImageFilter> ImageFilter::named(const QString &name)
{
    if (name == QLatin1String("CIBlendWithMask"))
        return std::make_unique<BlendWithMaskFilter>();
    return nullptr;
}

void ImageFilter::setValue(const FilterImage &value, InputKey key)
{
    m_inputs.insert_or_assign(key, value);
}

std::optional<FilterImage> ImageFilter::value(InputKey key) const
{
    const auto found = m_inputs.find(key);
    if (found == m_inputs.end())
        return std::nullopt;
    return found->second;
}
