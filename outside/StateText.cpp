/*
 * Collects a saved state's Document by handing the text to XmlGate::read with a DocumentReader,
 * whose callbacks arrive in document order. The reader counts element depth to tell the root
 * (depth 1) from its children (depth 2), and inside the first PresetName child it appends every
 * text callback, nested elements' text included. When the gate refuses, the partly filled document
 * is dropped.
 */
#include "outside/StateText.h"

#include "outside/Utf8Text.h"
#include "outside/XmlGate.h"

#include <cstring>

namespace StateText
{
namespace
{
    class DocumentReader : public XmlGate::Reader
    {
    public:
        Document document;

        void startElement (std::string_view tag, const char* const* attributes) override
        {
            ++depth;

            if (depth == 1)
                document.rootTag = tag;
            else if (depth == 2 && tag == "PARAM")
                readParameter (attributes);
            else if (depth == 2 && !document.presetName && Utf8Text::equalsIgnoringAsciiCase (tag, "PresetName"))
                startPresetName();
        }

        void endElement() override
        {
            // Capture ends only when the element that started it closes, before depth drops, so an
            // element nested inside the name leaves it on.
            if (depth == presetNameDepth)
                presetNameDepth = 0;

            --depth;
        }

        void text (std::string_view characters) override
        {
            if (presetNameDepth != 0)
                document.presetName->append (characters);
        }

    private:
        void readParameter (const char* const* attributes)
        {
            const char* id = nullptr;
            const char* value = nullptr;

            // The gate has refused duplicate attributes already.
            for (auto* attribute = attributes; *attribute != nullptr; attribute += 2)
            {
                if (std::strcmp (attribute[0], "id") == 0)
                    id = attribute[1];
                else if (std::strcmp (attribute[0], "value") == 0)
                    value = attribute[1];
            }

            // An element without an id, or with an id or value over 64 bytes, is dropped whole
            // rather than kept with a cut value.
            if (id == nullptr || std::strlen (id) > longestId || (value != nullptr && std::strlen (value) > longestValue))
                return;

            Parameter parameter{ id, {} };

            if (value != nullptr)
                parameter.value = value;

            document.parameters.push_back (std::move (parameter));
        }

        void startPresetName()
        {
            document.presetName.emplace();
            presetNameDepth = depth;
        }

        int depth = 0;
        int presetNameDepth = 0; // the depth of the preset name's element while inside it, else 0
    };
} // namespace

std::optional<Document> read (std::string_view text)
{
    DocumentReader reader;

    if (!XmlGate::read (text, reader))
        return std::nullopt;

    return std::move (reader.document);
}
} // namespace StateText
