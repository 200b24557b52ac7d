/*
 * Runs the INSS and then the income-tax withholding dialog for one payment of 4.000,00, each under
 * a scripted user. The INSS amount confirmed in the first dialog is carried by reference into the
 * second, where it reduces the tax base, so the order of the two matters. The ceiling, the
 * progressive table and the tax rule come from the store, so the computed figures change with its
 * contents.
 */
#include "DemoRetencoesPessoaFisica.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RegrasDoArmazem.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/DlgRetencaoINSS.h"
#include "ui/classification/DlgRetencaoIR.h"
#include "ui/classification/RegrasEncargos.h"
#include "win32/CodePage.h"

namespace {

// Takes whole reais, so 4000 becomes 40000000 ten-thousandths. An amount with cents cannot be
// expressed through this helper.
CY Reais(long long reais)
{
  CY valor{};
  valor.int64 = reais * 10000;
  return valor;
}

// Both dialogs get their title from here, so they work on the same dates, number and amount. The
// record starts zeroed, and fields not set here stay zero.
tagREG_RECPAGPS TituloDemo()
{
  tagREG_RECPAGPS titulo{};
  titulo.emissao = DataCompacta(2, 3, 2026);
  titulo.vencimento = DataCompacta(10, 3, 2026);
  titulo.valorTitulo = Reais(4000);
  std::strcpy(titulo.numeroTitulo, "RPA 2026/031");
  return titulo;
}

bool DemoINSS(const ContextoDemo& contexto, CY& inss)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("retencao-inss", "Retenção de INSS");
  RoteiroUsuario usuario;
  // The second click on IDC_OUTRAS_EMPRESAS types nothing: it moves the focus away from the rate
  // before the picture that shows the computed INSS.
  usuario.AoAbrir(CDlgRetencaoINSS::IDD)
      .Executa(galeria.Passo("Abre a retenção de INSS de um pagamento de 4.000,00 a pessoa física"))
      .Clica(CDlgRetencaoINSS::IDC_OUTRAS_EMPRESAS)
      .Digita("1500")
      .Clica(CDlgRetencaoINSS::IDC_PERCENTUAL)
      .Digita("11")
      .Clica(CDlgRetencaoINSS::IDC_OUTRAS_EMPRESAS)
      .Executa(galeria.Passo("Informa 1.500,00 pagos por outras empresas e 11% de retenção: o INSS é calculado"))
      .Clica(IDOK);
  CDlgRetencaoINSS dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), 1, 1);
  dlg.SetTitulo(TituloDemo());
  // The ceiling of the contribution salary, from the rules a user keeps in the store.
  dlg.SetValores(TetoINSS(RegrasDoArmazem(contexto.empresa, 2)), CY{}, Reais(4000));
  const bool confirmado = dlg.DoModal() == IDOK;
  // Read whether or not the dialog was confirmed, so the income-tax demo gets whatever value the
  // dialog holds; the return value tells the two cases apart.
  inss = dlg.GetValorINSS();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o INSS vai para a nota");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return confirmado && usuario.Falhas().empty();
}

bool DemoIR(const ContextoDemo& contexto, CY inss)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("retencao-ir", "Retenção de IR");
  QVCFRT fornecedor{};
  // Marks the payee as a natural person; the 2 below goes with the two dependants named in the
  // first step's caption.
  fornecedor.tipoPessoa = 'F';
  fornecedor.byte2686 = 2;
  std::strcpy(fornecedor.nome, "000318");
  std::strcpy(fornecedor.documento, "Marina Albuquerque Prado");
  const std::vector<REG_FAIXA_IRRF> tabela = TabelaDoArmazem(contexto.empresa);
  const REG_REGRA_RETENCAO regraIR = RegraIRPessoaFisica(RegrasDoArmazem(contexto.empresa, 2));
  REG_INICIALIZA_PS sessao{};
  // The record is zeroed and at most size minus one characters are copied, so the name stays
  // terminated; a longer one is cut.
  std::strncpy(sessao.empresa, contexto.empresa.c_str(), sizeof sessao.empresa - 1);

  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgRetencaoIR::IDD)
      .Executa(galeria.Passo("Abre a retenção de IR: a base desconta o INSS e os dois dependentes"))
      .Clica(CDlgRetencaoIR::IDC_PENSAO)
      .Digita("600")
      .Clica(CDlgRetencaoIR::IDC_OUTRAS_DEDUCOES)
      .Executa(galeria.Passo("Informa 600,00 de pensão alimentícia: o IR é calculado de novo"))
      .Clica(IDOK);
  CDlgRetencaoIR dlg(&contexto.principal);
  dlg.SetCFRT(fornecedor);
  // An all-zero set of previous values, so the dialog starts with nothing withheld before.
  const CY nenhum[QUANTIDADE_VALORES_IR] = {};
  dlg.SetValoresIR(nenhum);
  // The dialog receives a count and a pointer, and the vector stays alive until after Executa
  // returns.
  dlg.SetTabelaProgressiva(static_cast<WORD>(tabela.size()), tabela.data());
  dlg.SetDados(TituloDemo(), sessao, Reais(4000), CY{}, CY{}, inss, regraIR, REG_REGRA_RETENCAO{});
  QVCFRT devolvido{};
  CY base{}, aliquota{}, valor{};
  // Executa shows the dialog and hands back the payee, base, rate and tax through its pointers.
  const bool confirmado = dlg.Executa(&devolvido, &base, &aliquota, &valor) == IDOK;
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: base, alíquota e valor do IR vão para a retenção");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  // The rate is a CY too, so it is divided by 10000 like the amounts: 75000 prints as 7.50%.
  std::printf("  IRRF: base %.2f, %s %.2f%%, a reter %.2f\n", static_cast<double>(base.int64) / 10000,
              Cp1252ParaUtf8("alíquota").c_str(), static_cast<double>(aliquota.int64) / 10000,
              static_cast<double>(valor.int64) / 10000);
  return confirmado && usuario.Falhas().empty();
}

}  // namespace

bool DemoRetencoesPessoaFisica(const ContextoDemo& contexto)
{
  CY inss{};
  // Must come first because it fills inss. Its result is kept aside so that the income-tax dialog
  // is shown even when this one fails.
  const bool inssConfirmado = DemoINSS(contexto, inss);
  return DemoIR(contexto, inss) && inssConfirmado;
}
