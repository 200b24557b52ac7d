// The rules that fill in an invoice's withholdings in the charges dialog:
// default rate, base and value when a kind is chosen, the tax code and the
// accounting at settlement taken from the company's automatic-entry rules,
// the dependants deduction from the progressive table, the accounting
// defaults and the read-only amounts of the block of other withholdings,
// which rules feed the INSS and IRRF dialogs, and the questions asked
// before a withholding is added.
//
// The process kind (2 to 5) comes from the origin page: 2 alone runs the
// natural-person computations; 3 and 5 account everything at settlement.
//
//   CY percentual = PercentualPadrao(ItemTipoRetencao::IrrfPJ, fornecedor);   // 1,5 by default
//   AplicacaoRegras regras = AplicaRegrasDoTipo(contexto, ItemTipoRetencao::IrrfPF, true);
#pragma once

#include <optional>
#include <span>

#include "data/CValoresFin.h"
#include "servers/interfaces/QVCFRT.h"
#include "data/RegistrosNotaFiscal.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/classification/FaixasIRRF.h"
#include "ui/classification/TiposRetencao.h"

// The block of other withholdings of an invoice: INSS, ISS, IRPJ, FUNRURAL,
// ICMS, IPI, "Caução", "Outros 1" and "Outros 2", each with its accounting
// flag; the further slots are reserved.
using REG_ZR_ENCARGOS = CValoresFin::REG_DEMAIS_RETENCOES;
constexpr int QUANTIDADE_VALORES_BLOCO = 9;

using RegrasLancamento = std::span<REG_REGRA_RETENCAO>;
using RegrasLancamentoConst = std::span<const REG_REGRA_RETENCAO>;

// What the kind rules read of the invoice's context.
struct ContextoRegras {
  WORD processo = 0;
  const QVCFRT* fornecedor = nullptr;
  const tagREG_RECPAGPS* titulo = nullptr;
  CY valorBruto{};
  RegrasLancamento regras;   // per-dependant deductions are written into them
  TabelaIRRF tabela;
};

CY PercentualPadrao(ItemTipoRetencao item, const QVCFRT& fornecedor);
CY BasePadrao(ItemTipoRetencao item, const QVCFRT& fornecedor, CY valorBruto);

// What the automatic-entry rules set for a chosen kind (the last matching
// rule wins); nothing when no rule matches.
struct AplicacaoRegras {
  bool achou = false;
  CString codigo;
  std::optional<bool> contabiliza;          // income-tax kinds only
  std::optional<CY> deducaoDependentes;     // "IRRF PF" of a natural person in process kind 2
};
AplicacaoRegras AplicaRegrasDoTipo(const ContextoRegras& contexto, ItemTipoRetencao item, bool checkHabilitado);
bool RegraCorrespondeAoItem(const REG_REGRA_RETENCAO& regra, ItemTipoRetencao item);

// The value on choosing a kind (double arithmetic, Arredonda) and on leaving
// the base or the rate (currency arithmetic, ArredondaCurrency); nothing when
// base or rate is not above 0, or, on leaving, for "IRRF PF".
std::optional<CY> ValorNaEscolhaDoTipo(CY base, CY percentual);
std::optional<CY> ValorAoSairDoCampo(ItemTipoRetencao item, CY base, CY percentual);

// The withholding's accounting-at-settlement default after a kind is chosen.
bool ContabilizaRetencaoPadrao(WORD processo, ItemTipoRetencao item, bool checkHabilitado);
// A charge's, whenever the charge fields are cleared.
bool ContabilizaEncargoPadrao(WORD processo);

// Whether an amount of the block opens read-only.
bool ValorBlocoSomenteLeitura(CY valor, char flag, WORD processo, bool desbloqueado);
// The box of an amount left in process kinds 3 and 5; nothing otherwise.
std::optional<bool> MarcaContabilizaAoSair(WORD processo, CY valor);

// The contribution ceiling of the first rule of mask 4 (0 when none).
CY TetoINSS(RegrasLancamentoConst regras);
// The income-tax rule of a natural person (the last of mask bits 1 and 4,
// or 1 and 8) and the INSS rule (the last of mask 4); zero when none.
REG_REGRA_RETENCAO RegraIRPessoaFisica(RegrasLancamentoConst regras);
REG_REGRA_RETENCAO RegraINSS(RegrasLancamentoConst regras);
// The title with its issue date replaced by the date of the rule's event.
tagREG_RECPAGPS TituloNaDataDoEvento(tagREG_RECPAGPS titulo, BYTE evento);

// The question asked before a withholding is added.
enum class PerguntaRetencao { Nenhuma, PessoaFisicaOuSimples, SemDeducoes };
PerguntaRetencao PerguntaAoAdicionar(ItemTipoRetencao item, WORD processo, const QVCFRT& fornecedor,
                                     std::span<const CY, 7> valoresIR);
inline const char* const TEXTO_PESSOA_FISICA_OU_SIMPLES =
    "Este fornecedor é pessoa física ou simples federal, tem certeza que deseja registrar a retenção?";
inline const char* const TEXTO_SEM_DEDUCOES = "Tem certeza que deseja gravar a retenção sem as respectivas deduções?";
// The message shown when the withholdings grid refuses a row of the kind.
int MensagemRetencaoRecusada(BYTE tipo);
