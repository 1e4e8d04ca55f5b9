#pragma once
#include "core/owner_holder.h"

class CLocalizedTextBox;
class CTextLayout;

// Makes the text layout objects of a language: the Japanese ones lay text out by their own
// rules, the western languages share one kind. A factory holds no data, so it lives in a
// plain memory block that its holder frees without destroying anything.
class CTextFactory {
public:
    // A line layout with the layout defaults, adding nothing to line advances.
    virtual void MakeLineLayout(COwnerHolder<CTextLayout>& holder) const = 0;
    virtual void MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) const = 0;

protected:
    ~CTextFactory() = default;
};

template <>
struct OwnerDelete<CTextFactory> {
    static void Delete(CTextFactory* factory);
};

class CWesternTextFactory final : public CTextFactory {
public:
    void MakeLineLayout(COwnerHolder<CTextLayout>& holder) const override;
    // A rich text box wrapping word by word.
    void MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) const override;
};

class CJapaneseTextFactory final : public CTextFactory {
public:
    // The western line layout in the Japanese Gothic face.
    void MakeLineLayout(COwnerHolder<CTextLayout>& holder) const override;
    // A text view wrapping character by character that starts no line with the ideographic
    // full stop or comma.
    void MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder) const override;
};

// Installs the factory of a language: Japanese for 0, western for 1..5. Any other index
// changes nothing and gives false. Objects made earlier keep the kind they were made as.
// Until a language is chosen the western factory is installed.
bool SelectTextFactory(int languageIndex);

// Fill the holder with a new object of the current factory, as its only owner.
void MakeLineLayout(COwnerHolder<CTextLayout>& holder);
void MakeTextBox(COwnerHolder<CLocalizedTextBox>& holder);
