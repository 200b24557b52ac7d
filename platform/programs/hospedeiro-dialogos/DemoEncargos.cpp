/*
 * Plays the entry of withholdings and charges on a 12,000.00 supplier invoice and prints what the
 * dialog hands back. The script is registered first; then the company's rules and progressive
 * table are read from the store and converted to the record forms the dialog takes. SetDados
 * receives them with the invoice, and its result tells whether the user confirmed. The values
 * record is printed at the end, along with the total withheld.
 */
#include "DemoEncargos.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RegrasDoArmazem.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/DlgEncargos.h"
#include "win32/CodePage.h"

namespace {

constexpr char SUBPASTA[] = "encargos";
// Used three times, for the invoice, the rules read and the dialog, which must all speak of the
// same process.
constexpr WORD PROCESSO_PAGAR = 2;
using Dlg = CDlgEncargos;

CY Reais(long long reais)
{
  CY valor{};
  // CY counts ten-thousandths: 12000 becomes 120,000,000.
  valor.int64 = reais * 10000;
  return valor;
}

// For printing only; amounts stay in whole CY units elsewhere.
double EmReais(CY valor) { return static_cast<double>(valor.int64) / 10000; }

REG_ZR_DADOS_ENCARGOS ContextoDaNota(const std::string& empresa)
{
  REG_ZR_DADOS_ENCARGOS dados{};
  dados.nProcesso = PROCESSO_PAGAR;
  dados.bContabiliza = 1;
  dados.cyValorBruto = Reais(12000);
  // A legal entity, in line with the IRRF PJ item the script picks.
  dados.regCFRT.tipoPessoa = 'J';
  dados.regCFRT.usaPercentuais2192 = 'N';
  dados.regTitulo.valorTitulo = Reais(12000);
  dados.regTitulo.emissao = DataCompacta(2, 3, 2026);
  dados.regTitulo.vencimento = DataCompacta(10, 3, 2026);
  std::strcpy(dados.regTitulo.numeroTitulo, "NF 2026/118");
  // The record starts zeroed and one byte is held back, so a long company code is cut but still
  // terminated.
  std::strncpy(dados.szEmpresa, empresa.c_str(), sizeof dados.szEmpresa - 1);
  return dados;
}

void Imprime(const REG_ZR_VALORES_NOTA& valores, CY total)
{
  // Only the first nQuantidadeRetencoes entries are read; the charges below are bounded by their
  // own count in the same way.
  for (WORD i = 0; i < valores.nQuantidadeRetencoes; ++i) {
    const REG_ZR_RETENCAO& linha = valores.retencoes[i];
    std::printf("  %s %ld: tipo %u, %s %s, valor %.2f, contabiliza %c\n", Cp1252ParaUtf8("retenção").c_str(),
                static_cast<long>(linha.nSequencia), linha.nTipo, Cp1252ParaUtf8("código").c_str(), linha.szCodigo,
                EmReais(linha.cyValor), linha.cContabiliza);
  }
  for (WORD i = 0; i < valores.nQuantidadeDescontos; ++i) {
    const REG_ZR_DESCONTO& linha = valores.descontos[i];
    std::printf("  encargo %ld: %s, valor %.2f, natureza %c\n", static_cast<long>(linha.nSequencia),
                Cp1252ParaUtf8(linha.szDescricao).c_str(), EmReais(linha.cyValor), linha.cNatureza);
  }
  std::printf("  total retido agora: %.2f\n", EmReais(total));
}

}  // namespace

bool DemoEncargos(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Retenções da Nota Fiscal");
  RoteiroUsuario usuario;
  // The amounts can be checked by hand: 1.5% of 12,000.00 is 180.00 and 4.65% is 558.00. The
  // freight is also 180.00, so in the printout it is told from the IRRF by its description.
  usuario.AoAbrir(Dlg::IDD)
      .Executa(galeria.Passo("Abre as retenções de uma nota fiscal de 12.000,00 de um fornecedor pessoa jurídica"))
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::IrrfPJ))
      .Clica(Dlg::IDC_BASE)
      .Executa(galeria.Passo("Escolhe IRRF PJ: 1,5% sobre o valor bruto, com o código das regras da empresa"))
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Executa(galeria.Passo("Clica em Adicionar: a retenção vai para a grade"))
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::PisCofinsCsll))
      .Clica(Dlg::IDC_BASE)
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Executa(galeria.Passo("Adiciona PIS/COFINS/CSLL: 4,65% sobre 12.000,00"))
      .Clica(Dlg::IDC_ISS)
      .Digita("240")
      .Clica(Dlg::IDC_DESTAQUE)
      .Digita("Frete")
      .Clica(Dlg::IDC_VALOR_ENCARGO)
      .Digita("180")
      .Executa(galeria.Passo("Informa 240,00 de ISS e um frete de 180,00"))
      .Clica(Dlg::IDC_ADICIONAR_ENCARGO)
      .Executa(galeria.Passo("Clica em Adicionar dos destaques: o frete vai para a grade de baixo"))
      .Clica(IDOK);

  const auto regras = RegrasDoArmazem(contexto.empresa, PROCESSO_PAGAR);
  std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> imagens;
  // bit_cast copies the rule byte for byte and compiles only if both types have the same size and
  // are trivially copyable, so a layout that changes size on one side stops the build.
  for (const auto& regra : regras) imagens.push_back(std::bit_cast<tagREG_LANCAMENTO_AUTOMATICOPS>(regra));
  std::vector<tagREG_TABELA_PROGRESSIVAPS> faixas;
  for (const auto& faixa : TabelaDoArmazem(contexto.empresa)) faixas.push_back(RegistroFaixa(faixa));
  REG_ZR_VALORES_NOTA valores;
  REG_ZR_DADOS_ENCARGOS dados = ContextoDaNota(contexto.empresa);

  Dlg dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), 1, 1, PROCESSO_PAGAR, FALSE, TRUE);
  // Plays the script and returns once the dialog is closed. It works through raw pointers to the
  // locals above, so they must stay alive and the vectors unchanged until then.
  const bool confirmado = dlg.SetDados(&valores, static_cast<WORD>(imagens.size()), imagens.data(),
                                       static_cast<WORD>(faixas.size()), faixas.data(), &dados);
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: as retenções voltam para a nota com o total retido");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  Imprime(valores, dlg.GetValorTotal());
  return confirmado && usuario.Falhas().empty();
}
