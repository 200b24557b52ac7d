/*
 * Turns a code into its name by picking, from the kind of code, the read that knows it. Kinds read
 * as whole records go through TextoLido, which picks one text field; others have a call that fills
 * the name directly. A failed record read ends as an empty text, so callers get no error code.
 */
#include "ui/titles/NomesSarvo.h"

#include "framework/ExecutaModulo.h"

namespace {

// The text of `campo` of the record `leitura` reads; empty unless read.
template <class Registro, class Leitura, class Campo>
CString TextoLido(Leitura&& leitura, Campo campo)
{
  Registro registro{};
  // Anything but S_OK, S_FALSE included, gives an empty text, so a partly filled record is not
  // shown.
  return leitura(&registro) == S_OK ? TextoRegistro(registro.*campo) : CString();
}

}  // namespace

CString NomesSarvo::Nome(Exibicao tipo, LONG codigo)
{
  CString nome;
  // Keeps the low 16 bits for the registers keyed by WORD: 2 stays 2, while 65538 would also
  // become 2. The kinds with wider codes use `codigo` itself.
  const WORD curto = static_cast<WORD>(codigo);
  switch (tipo) {
    case Exibicao::Pessoa:
      return TextoLido<QVCFRT>([&](QVCFRT* r) { return m_dados.LeCFRT(static_cast<DWORD>(codigo), r); }, &QVCFRT::nome);
    case Exibicao::Filial:
      m_dados.GetNomeFilial(curto, nome);
      return nome;
    case Exibicao::ContaContabil:
      return TextoLido<_RegContaPS>([&](_RegContaPS* r) { return m_dados.LeContaContabil(codigo, r); },
                                    &_RegContaPS::nome);
    case Exibicao::ContaGerencial:
      return TextoLido<_RegContaPS>([&](_RegContaPS* r) { return m_dados.LeContaGerencial(codigo, r); },
                                    &_RegContaPS::nome);
    case Exibicao::Historico:
      return TextoLido<REG_HISTORICO>([&](REG_HISTORICO* r) { return m_dados.LeHistorico(codigo, r); },
                                      &REG_HISTORICO::modelo);
    case Exibicao::GradeContabil:
      return TextoLido<_REG_HEADER_GRADE_ps>(
          [&](_REG_HEADER_GRADE_ps* r) { return m_dados.LeGradeContabil(curto, r); }, &_REG_HEADER_GRADE_ps::descricao);
    case Exibicao::Portador:
      m_dados.GetDescricaoPortador(curto, nome, FALSE);
      return nome;
    case Exibicao::TipoDocumento:
      m_dados.GetNomeDocumento(static_cast<DWORD>(codigo), nome);
      return nome;
    case Exibicao::TipoCobranca:
      return TextoLido<_REG_DOCUMENTOPS>([&](_REG_DOCUMENTOPS* r) { return m_dados.LeTipoCobranca(curto, r); },
                                         &_REG_DOCUMENTOPS::nome);
    case Exibicao::FormaPagto:
      m_dados.GetNomeTipoCobranca(curto, nome);
      return nome;
    case Exibicao::ContaBancaria:
      m_dados.GetDescricaoContaBancaria(curto, nome, CDadosSarvo::DESCRICAO_BANCO_NOME);
      return nome;
    case Exibicao::Transacao: {
      REG_TRANSACAO transacao{};
      // Code 0 gives an empty name without a read.
      return codigo != 0 && LeTransacao(curto, transacao) ? TextoRegistro(transacao.descricao) : CString();
    }
    default:
      return CString();
  }
}
