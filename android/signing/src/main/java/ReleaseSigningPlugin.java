import org.gradle.api.Plugin;
import org.gradle.api.Project;

/**
 * Applied by the app's build script only so that ReleaseSigning is on its classpath; the checks
 * themselves are called from there (checkReleaseSigning).
 */
public class ReleaseSigningPlugin implements Plugin<Project> {
    @Override
    public void apply(Project project) {}
}
