#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Text on screen, shaped by Pango so that Korean, Japanese, Chinese, Thai and Hindi come out right
// (fonts without a glyph fall back to one that has it). The font is either a TrueType file among
// the assets ("fonts/arial.ttf", registered privately with fontconfig) or a system family name
// ("Arial"). The text is drawn into its own texture again only when something about it changes.
// The anchor is the centre; the content size is the size of the drawn text.
class Label : public Node {
public:
    Label();
    ~Label() override;
    [[nodiscard]] static std::unique_ptr<Label> createWithTTF(const std::string& text,
                                                              const std::string& fontFile, float size);
    [[nodiscard]] static std::unique_ptr<Label> createWithSystemFont(const std::string& text,
                                                                     const std::string& family, float size);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& string() const { return m_text; }
    void setFontSize(float size);
    [[nodiscard]] float fontSize() const { return m_fontSize; }
    // The colour of the letters; setColor() still tints the whole label on top of it.
    void setTextColor(Color4B color);
    [[nodiscard]] Color4B textColor() const { return m_textColor; }
    void enableOutline(Color4B color, float width);
    void disableOutline();
    void setAlignment(TextAlign align);
    [[nodiscard]] TextAlign alignment() const { return m_align; }
    // Lines break at this width (design units); 0 keeps one line per paragraph.
    void setMaxLineWidth(float width);
    // A fixed box: width for line breaks, height (0 for as tall as the text) for the content size.
    void setDimensions(float width, float height);

    // How many times the text has been drawn into its texture (tests check re-rendering).
    [[nodiscard]] int renderCount() const { return m_renderCount; }
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return m_texture; }

protected:
    void draw(DrawList& list, const Transform& world, std::uint8_t opacity) override;

private:
    void render();

    std::string m_text;
    std::string m_fontFile;  // asset font file, or empty
    std::string m_family = "Sans";
    float m_fontSize = 12.0f;
    Color4B m_textColor{255, 255, 255, 255};
    Color4B m_outlineColor{0, 0, 0, 255};
    float m_outlineWidth = 0.0f;
    TextAlign m_align = TextAlign::Center;
    float m_maxWidth = 0.0f;
    float m_boxHeight = 0.0f;
    std::shared_ptr<Texture> m_texture;
    Size m_textSize;  // size of the rendered text in design units
    int m_renderCount = 0;
    bool m_batching = true;  // set while a create() applies several settings at once
};

}  // namespace engine
