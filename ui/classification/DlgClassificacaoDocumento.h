// The document the classification panel splits into accounting lines: a
// receivables/payables title or a treasury entry, read and written at the
// positions of the servers' records. Holds a copy of the record loaded.
//
//   DocumentoClassificacao documento;
//   documento.SetTitulo(titulo);
//   if (documento.Armazenado()) host.Send(0x806F, &conta, documento.CodigoMensal());
//   documento.GravaCabecalho(titulo, grade, numeroContabil, dataContabil);
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

class DocumentoClassificacao {
public:
  void SetTitulo(const tagREG_RECPAGPS& titulo);
  void SetLancamento(const tagREG_TESOURARIAPS& lancamento);
  // Both records zeroed; a title again.
  void Limpa();

  bool EhLancamento() const { return m_lancamento; }
  const tagREG_RECPAGPS& Titulo() const { return m_titulo; }
  const tagREG_TESOURARIAPS& Lancamento() const { return m_entrada; }

  LONG Numero() const;
  bool Armazenado() const { return Numero() != 0; }
  CY Valor() const;
  // Issue date of a title, date of an entry.
  WORD Emissao() const;
  WORD DataContabil() const;
  // The accounting date, or the issue/entry date when there is none.
  WORD DataDocumento() const { return DataContabil() != 0 ? DataContabil() : Emissao(); }
  WORD Grade() const;
  WORD Filial() const;
  LONG DocumentoContabil() const;
  // The accounting document number as the panel shows it: its decimal
  // text; for an entry without one, its document number text. At most 8
  // characters.
  CString TextoDocumentoContabil() const;
  // Number shifted left by 12 bits, or-ed with the month/year of Emissao.
  DWORD CodigoMensal() const;

  // A document classified by one account (0 when classified by lines).
  WORD ContaUnica() const;
  WORD ContaGerencialUnica() const;
  WORD FilialContaUnica() const;
  WORD QtdeContabeisArmazenadas() const;
  WORD QtdeGerenciaisArmazenadas() const;

  bool Previsao() const;
  // A title whose lines are locked (its lock bytes 'S').
  bool Travado() const;
  // The entry's transaction code; 0 for a title.
  BYTE Transacao() const;
  // Whether the document itself may be changed (a new one, or one whose
  // origin leaves it to this module).
  bool Editavel() const;
  // A title whose origin allows changing its lines only.
  bool SoLinhas() const;
  // A payable whose template rule blocks the template: its rule byte 'S',
  // a withholding bit set and no template.
  bool GradeBloqueada() const;

  // Writes the accounting header into the caller's record.
  static void GravaCabecalho(tagREG_RECPAGPS& titulo, WORD grade, LONG documentoContabil, WORD dataContabil);
  static void GravaCabecalho(tagREG_TESOURARIAPS& lancamento, WORD grade, LONG documentoContabil, WORD dataContabil);

private:
  tagREG_RECPAGPS m_titulo{};
  tagREG_TESOURARIAPS m_entrada{};
  bool m_lancamento = false;
};
