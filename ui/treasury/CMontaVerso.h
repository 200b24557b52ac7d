// CMontaVerso: the text printed on the back of a cheque the company issued:
// the titles it paid (with their amounts and history) or the treasury entry
// it belongs to. Lines end in CR LF.
//
//   CMontaVerso verso;
//   verso.Inicializa(empresa, usuario, sessao);
//   try {
//     CString texto = verso.GeraVerso(cheque, guardado, FALSE, 0, 1000);
//   } catch (const ErroVerso& erro) { ... erro.texto ... }
#pragma once

#include <span>
#include <vector>

#include "com/OleAuto.h"
#include "data/CDadosSarvo.h"
#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "ui/treasury/RegistroChequeEmitido.h"
#include "win32/WinTypes.h"

// The text exception of the back text: "Falta inicializar CMontaVerso", or
// empty for a cheque without origin.
struct ErroVerso {
  CString texto;
};

class CMontaVerso {
 public:
  CMontaVerso() = default;
  virtual ~CMontaVerso() = default;
  CMontaVerso(const CMontaVerso&) = delete;
  CMontaVerso& operator=(const CMontaVerso&) = delete;

  // Keeps the context and turns the data object's error display off;
  // answers the display flag it had.
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao);

  // The stored text when there is one (without its first line unless
  // `manterPrimeiraLinha`), otherwise the text composed from the servers.
  // `origem`: 0 find it out, 2 or 3 titles, any other the treasury entry.
  // Throws ErroVerso for a cheque without origin or before Inicializa.
  CString GeraVerso(const tagREG_CHEQUEPS& cheque, BSTR textoGuardado, BYTE manterPrimeiraLinha, BYTE origem,
                    int reservado);

 private:
  enum class Fonte { Titulos, Lancamento };

  CString MontaVerso(const tagREG_CHEQUEPS& cheque, Fonte fonte, std::span<tagREG_BAIXAPS> baixas);
  CString VersoUmaBaixa(const tagREG_CHEQUEPS& cheque, const tagREG_BAIXAPS& baixa);
  CString VersoVariasBaixas(std::span<tagREG_BAIXAPS> baixas);
  CString VersoLancamento(const tagREG_CHEQUEPS& cheque);
  // The settlements of titles that carry the cheque's key; none on failure.
  std::vector<tagREG_BAIXAPS> BuscaBaixasCheque(LONG chaveCheque);

  // A title as the server reads it, with its expanded history; `lido` false
  // when it could not be read.
  struct TituloLido {
    bool lido = false;
    tagREG_RECPAGPS titulo{};
    CString historico;
  };
  TituloLido LeTitulo(const tagREG_BAIXAPS& baixa);
  // The cheque's treasury entry (and its history complement); false when
  // it could not be read.
  bool LeLancamento(const tagREG_CHEQUEPS& cheque, tagREG_TESOURARIAPS& lancamento, CString* complemento);
  CString NomeCFRT(LONG codigo);
  CString LocalFilial(WORD filial);
  CString HistoricoExpandido(WORD historico, const CString& complemento);
  bool Inicializado() const;

  IQVZR_RecPag* PonteiroRecPag();
  IQVZR_Tesouraria* PonteiroTesouraria();

  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_recPag;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_tesouraria;
  CDadosSarvo m_dados;
  CString m_texto;
};
