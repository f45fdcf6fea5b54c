#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
struct TextStyle;

// Text on screen, shaped by Pango so that Korean, Japanese, Chinese, Thai and Hindi come out right
// (fonts without a glyph fall back to one that has it). The font is either a TrueType file among
// the assets ("fonts/arial.ttf", registered privately with fontconfig) or a system family name
// ("Arial"). A change of text or style only measures the text; it is drawn into a picture when the
// label is next drawn, and pictures are shared through the text cache, so a run that never shows
// a frame never draws text. The anchor is the centre; the content size is the size of the drawn
// text.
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
    // The size of the text's ink as laid out now (unscaled), whatever box the label has.
    [[nodiscard]] Size textSize() const { return m_textSize; }

    // How many times this label had its text drawn into a picture; a picture found in the text
    // cache does not count (tests check re-rendering).
    [[nodiscard]] int renderCount() const { return m_renderCount; }
    // The picture of the text as it is now, drawn here if it changed since the last one; null for
    // an empty text. Pictures are shared with other labels and never change.
    [[nodiscard]] const std::shared_ptr<Texture>& texture();

protected:
    void draw(DrawList& list, const Transform& world, std::uint8_t opacity) override;

private:
    [[nodiscard]] TextStyle style() const;
    // Measures the text again after a change; the picture waits for the next draw.
    void measure();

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
    bool m_textureStale = false;  // the text or its style changed after m_texture was taken
    Size m_textSize;              // size of the text's picture in design units
    int m_renderCount = 0;
    bool m_batching = true;  // set while a create() applies several settings at once
};

}  // namespace engine
