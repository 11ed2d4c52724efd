#pragma once

#include "FilterImage.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>

// An image filter found by name. Its inputs are set by key; its output is a recipe that
// a RenderContext turns into pixels. The one filter the app uses is "CIBlendWithMask":
// per pixel, the input image weighted by the mask's value (0 to 1) over the background.
class ImageFilter
{
public:
    enum class InputKey { image, backgroundImage, maskImage };

    // None for a name this layer does not know.
    static std::unique_ptr<ImageFilter> named(const QString &name);

    virtual ~ImageFilter() = default;
    ImageFilter(const ImageFilter &) = delete;
    ImageFilter &operator=(const ImageFilter &) = delete;

    QString name() const { return m_name; }
    void setValue(const FilterImage &value, InputKey key);
    std::optional<FilterImage> value(InputKey key) const;
    // None while an input the filter needs is missing.
    virtual std::optional<FilterImage> outputImage() const = 0;

protected:
    explicit ImageFilter(QString name) : m_name(std::move(name)) {}

private:
    QString m_name;
    std::map<InputKey, FilterImage> m_inputs;
};
